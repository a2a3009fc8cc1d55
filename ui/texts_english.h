#pragma once

#include "ui/texts.h"

// The program in English: a translation of the Lithuanian texts, each in the
// cells and boxes the Lithuanian one has, with English hot letters.
// clang-format off
inline constexpr Texts kEnglishTexts = {
    .language = Language::English,
    .menuButton = {"Menu", 66, 66},
    .items = {{
        {"atgal", {"Undo",     66, 66}, "takes back the last vector"},
        {"baigt", {"Quit",     66, 66}, "quits"},
        {"isnau", {"New",      67, 67}, "starts a new element"},
        {"taisy", {"Rules",    66, 66}, "shows the rules and sets the passes"},
        {"apiep", {"About...", 64, 64}, "tells about Zorvatika"},
        {"defai", {"Contour",  65, 65}, "draws the initial contour"},
        {"vykdk", {"Build",    66, 66}, "builds the fractal"},
    }},
    .restartQuestion = {"Really start from scratch?", 22},
    .quitQuestion = {"Really quit Zorvatika?", 24},
    .answers = {"Yes    No", 30, 30, 37},
    .noElement = "You need to draw a fractal element.",
    .rules = {
        .howTo = {
            "",
            "      In the window with the [Menu] box, draw the element of the fractal.",
            " With the menu command [Contour], draw the initial contour on which",
            " the program will draw the fractal when you choose the [Menu] command",
            " [Build]. If you draw no initial contour, the program will choose one ",
            " itself: a single line across the screen, corner to corner.",
            "",
            "      Each new element is built on the left side of its vector",
            " (turning counter-clockwise), so watch the direction in which you",
            " draw the lines.",
            "",
        },
        .memory = {
            "      Remember that memory is severely limited (Ortvik), so do not",
            " overdo it drawing large fractals, or all of a sudden the program may",
        },
        .quoted = {" ", "crash", ". For the initial element of the fractal an array of",},
        .memoryAfter = {
            " 50 vectors is made, for the whole fractal an array of 14500 vectors.",
            "",
            " You can stop the program at any moment by pressing <Ctrl+Break>.",
            "",
        },
        .passes = {
            "      As the fractal is built, each of its segments (vectors) is split",
            " into as many vectors as the initial element has, and all the new vectors",
            " are written into the array. The number of iterations is the number of",
            " times this is done. ",
            "",
        },
        .usage = "   Array usage: ",
        .passesNow = "   The number of iterations is now",
        .limitPassed = "   You had better change it: the array's limit (14500) was passed",
        .changeQuestion = "   Do you want to change it?(y/n)",
        .changeKey = 'y',
        .passesPrompt = "   Enter the new number of iterations:",
    },
    .about = {{"Fractal", "generator", "for screen and mouse"}, "    version 1.2"},
    .help = {{
        {ScreenKind::Starting, "Zorvatika is starting.", "Zorvatika is starting."},
        {ScreenKind::Work,
         "Draw the fractal element: drag on the grid, each drag a vector (its copies are built on its left). "
         "M or \"Menu\" opens the menu, Esc asks whether to quit, Ctrl+Break stops.",
         "Draw the fractal element: drag a finger on the grid, each drag a vector (its copies are built on its "
         "left). Tap \"Menu\" for the menu."},
        {ScreenKind::PullDown, "The menu. Click an item or press its light-blue letter:", "The menu. Tap an item:"},
        {ScreenKind::ContourEditor,
         "Draw the initial contour: drag on the grid, each drag a vector (the first starts it afresh). A key or "
         "the right button goes back; Esc first asks whether to quit.",
         "Draw the initial contour with a finger, each drag a vector (the first starts it afresh). A two-finger "
         "tap or Enter below goes back."},
        {ScreenKind::Building, "Building the fractal: pass {pass} of {passes}. Ctrl+Break stops the program.",
         "Building the fractal: pass {pass} of {passes}."},
        {ScreenKind::Fractal,
         "The fractal is drawn: a click or key makes the colours shimmer, the next one goes back.",
         "The fractal is drawn: a tap makes the colours shimmer, the next one goes back."},
        {ScreenKind::NoElement,
         "Nothing to build: draw the fractal element first, as the red line says. A click or key goes back.",
         "Nothing to build: draw the fractal element first, as the red line says. A tap goes back."},
        {ScreenKind::Shimmer, "The colours shimmer: a click or key goes back to the element.",
         "The colours shimmer: a tap goes back to the element."},
        {ScreenKind::RulesQuestion,
         "The rules: draw the element, a contour if you like, then \"Build\"; each copy is built on the left of "
         "its vector; the array holds 14500 vectors; below, how many the last build used. "
         "Change the number of passes? Press y for yes; n, a click or any other key is no.",
         "The rules: draw the element, a contour if you like, then \"Build\"; each copy is built on the left of "
         "its vector; the array holds 14500 vectors. Change the number of passes? Tap y for yes; n or a tap on "
         "the screen is no."},
        {ScreenKind::RulesLimitPassed,
         "The rules, and a warning: the last build passed the array's limit of 14500 vectors and was cut short, "
         "so fewer passes are advised. Change the number of passes? Press y for yes; n, a click or any other key "
         "is no.",
         "The rules, and a warning: the last build passed the array's limit of 14500 vectors and was cut short, "
         "so fewer passes are advised. Change the number of passes? Tap y for yes; n or a tap on the screen is "
         "no."},
        {ScreenKind::NumberEntry,
         "Type the number of passes, a whole number, then press Enter (an empty entry is 0).",
         "Tap Keyboard, type the number of passes, a whole number, then Enter."},
        {ScreenKind::RestartQuestion,
         "Start a new element? The contour and the passes stay. Click \"Yes\" or press y for yes; \"No\", n or "
         "anything else is no.",
         "Start a new element? The contour and the passes stay. Tap \"Yes\" for yes; \"No\" or anything else is "
         "no."},
        {ScreenKind::QuitQuestion,
         "Quit Zorvatika? Click \"Yes\" or press y for yes; \"No\", n or anything else is no.",
         "Quit Zorvatika? Tap \"Yes\" for yes; \"No\" or anything else is no."},
        {ScreenKind::About, "About Zorvatika, its name and version: any click or key closes it.",
         "About Zorvatika, its name and version: a tap closes it."},
        {ScreenKind::Closing, "Zorvatika is closing.", "Zorvatika is closing."},
        {ScreenKind::Break, "Stopped by Ctrl+Break: press any key to end.", "Stopped: tap any key below to end."},
    }},
    .pullDownClosingMouse = "Anything else closes the menu.",
    .pullDownClosingTouch = "A tap elsewhere closes the menu.",
};
// clang-format on
