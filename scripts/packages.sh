# Debian packages the project needs, sourced by ./run and ./test.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libsdl2-dev libpng-dev libgtest-dev libbenchmark-dev)
TEST_PACKAGES=(xvfb xdotool imagemagick x11-utils openbox clang libclang-rt-14-dev desktop-file-utils man-db dpkg-dev lintian appstream
  iproute2 libxml2-utils librsvg2-bin inkscape)
# The page build and its browser tests.
WEB_PACKAGES=(emscripten binaryen node-acorn python3)
BROWSER_TEST_PACKAGES=(chromium firefox-esr webkit2gtk-driver)
