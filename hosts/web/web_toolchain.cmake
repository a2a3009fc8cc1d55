# Settings of the page build that every target shares.

# Exceptions through JavaScript: with asyncify they are the kind that works in
# this emscripten (the wasm kind makes its optimiser crash, and without any the
# program's end cannot unwind).
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# The page needs WebAssembly SIMD (every current browser has it) for the
# engine's vector kernels, and conversions to integers that saturate instead of
# trapping, so that each is one instruction rather than a range check.
add_compile_options(-msimd128 -mnontrapping-fptoint -mbulk-memory -msign-ext -fno-rtti)

# emcc runs parts of itself in node and needs Debian's acorn, which node does not
# find by itself: name its folder for every link, not in the user's shell.
find_path(ZORVATIKA_NODE_MODULES acorn/package.json
  PATHS /usr/share/nodejs /usr/lib/nodejs /usr/lib/node_modules /usr/local/lib/node_modules
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(ZORVATIKA_NODE_MODULES)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${ZORVATIKA_NODE_MODULES})
else()
  message(WARNING "acorn for node not found (Debian package node-acorn): links may fail")
endif()

# Test programs run under node; its experimental fetch trips up emscripten's loader.
find_program(ZORVATIKA_NODE node NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZORVATIKA_NODE} --no-experimental-fetch)

# The page's weight is what a visitor waits for on a phone's network. The link
# step's wasm-opt shrinks the whole program for size (the kernels keep the
# compiler's -O3, which is where speed is made), and the smaller allocator
# does: the program allocates little, and rarely.
add_link_options(-Oz -sMALLOC=emmalloc)
