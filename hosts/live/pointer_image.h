#pragma once

// The program's mouse pointer, an arrow whose tip is its top-left pixel. Hosts
// draw it over the screen at presentation, never into the screen itself.
namespace pointer_image {
inline constexpr int kWidth = 12;
inline constexpr int kHeight = 19;
// '#' black, 'o' white, blank see-through.
inline constexpr const char* kShape[kHeight] = {
    "#           ",
    "##          ",
    "#o#         ",
    "#oo#        ",
    "#ooo#       ",
    "#oooo#      ",
    "#ooooo#     ",
    "#oooooo#    ",
    "#ooooooo#   ",
    "#oooooooo#  ",
    "#ooooooooo# ",
    "#oooooo#####",
    "#ooo#oo#    ",
    "#oo# #oo#   ",
    "#o#  #oo#   ",
    "##    #oo#  ",
    "#     #oo#  ",
    "       #oo# ",
    "        ##  ",
};
}  // namespace pointer_image
