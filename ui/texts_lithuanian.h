#pragma once

#include "ui/texts.h"

// The program's own texts, Lithuanian without diacritics. The help line beside
// the screen speaks English here too, naming the Lithuanian words on the screen.
// clang-format off
inline constexpr Texts kLithuanianTexts = {
    .language = Language::Lithuanian,
    .menuButton = {"Meniu", 65, 65},
    .items = {{
        {"atgal", {" Atgal",    65, 68}, "takes back the last vector"},
        {"baigt", {"Baigti",    65, 65}, "quits"},
        {"isnau", {"Is naujo",  64, 64}, "starts a new element"},
        {"taisy", {"Taisykles", 64, 68}, "shows the rules and sets the passes"},
        {"apiep", {"Apie...",   65, 65}, "tells about Zorvatika"},
        {"defai", {"Pradzia",   65, 68}, "draws the initial contour"},
        {"vykdk", {"Vykdyk",    65, 65}, "builds the fractal"},
    }},
    .restartQuestion = {"Ar tikrai norite is naujo?", 22},
    .quitQuestion = {"Ar tikrai norite baigti?", 23},
    .answers = {"Taip   Ne", 30, 30, 37},
    .noElement = "Reikia nusipiesti fraktalo elementa.",
    .rules = {
        .howTo = {
            "",
            "      Lange su laukeliu [Meniu] nusipieskite fraktalo elementa.",
            " Pasirinke meniu komanda [Pradines], nusipieskite pradini kontura,",
            " ant kurio programa nupies fraktala, kai pasirinksite [Meniu] komanda",
            " [Vykdyk]. Jei pradinio konturo nepasirinksite, programa pati ji ",
            " parinks - tai bus viena linija istrizai ekranui.",
            "",
            "      Kiekvienas naujas elementas konstruojamas vektoriaus kaireje",
            " puseje (sukant pries laikrodzio rodykle), todel ziurekite, kaip",
            " piesiate linijas.",
            "",
        },
        .memory = {
            "      Atminkite, kad atmintis smarkiai ribota (Ortvik), todel",
            " nepersistenkite piesdami didelius fraktalus, nes staiga gali",
        },
        .quoted = {" programa ", "nuluzti", ". Konstruojant fraktalo pradini elementa,"},
        .memoryAfter = {
            " sukuriamas 50 vektoriu masyvas, visam fraktalui - 14500 vektoriu masyvas.",
            "",
            " Programa bet kada galite nutraukti spusteleje <Ctrl+Break>.",
            "",
        },
        .passes = {
            "      Konstruojant fraktala, jo atkarpos (vektoriai) yra suskaidomi",
            " i pradinio fraktalo elemento vektoriu skaiciu, ir visi nauji vektoriai",
            " surasomi i masyva. Iteraciju skaicius - tai sios proceduros atlikimo",
            " skaicius. ",
            "",
        },
        .usage = "   Masyvo panaudojimas: ",
        .passesNow = "   Dabar iteracijus skaicius yra",
        .limitPassed = "   Jums deretu ji pakeisti, nes masyvo riba(14500) jau virsyta",
        .changeQuestion = "   Ar norite ji pakeisti?(t/n)",
        .changeKey = 't',
        .passesPrompt = "   Iveskite nauja iteraciju skaiciu:",
    },
    .about = {{"Fraktalu", "generatorius", "ekranui ir pelei"}, "    1.2 versija"},
    .help = {{
        {ScreenKind::Starting, "Zorvatika is starting.", "Zorvatika is starting."},
        {ScreenKind::Work,
         "Draw the fractal element: drag on the grid, each drag a vector (its copies are built on its left). "
         "M or \"Meniu\" opens the menu, Esc asks whether to quit, Ctrl+Break stops.",
         "Draw the fractal element: drag a finger on the grid, each drag a vector (its copies are built on its "
         "left). Tap \"Meniu\" for the menu."},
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
         "Nothing to build: the red line asks you to draw the fractal element first. A click or key goes back.",
         "Nothing to build: the red line asks you to draw the fractal element first. A tap goes back."},
        {ScreenKind::Shimmer, "The colours shimmer: a click or key goes back to the element.",
         "The colours shimmer: a tap goes back to the element."},
        {ScreenKind::RulesQuestion,
         "The rules: draw the element, a contour if you like, then \"Vykdyk\"; each copy is built on the left of "
         "its vector; the array holds 14500 vectors; below, how many the last build used. "
         "Change the number of passes? Press t for yes; n, a click or any other key is no.",
         "The rules: draw the element, a contour if you like, then \"Vykdyk\"; each copy is built on the left of "
         "its vector; the array holds 14500 vectors. Change the number of passes? Tap t for yes; n or a tap on "
         "the screen is no."},
        {ScreenKind::RulesLimitPassed,
         "The rules, and a warning: the last build passed the array's limit of 14500 vectors and was cut short, "
         "so fewer passes are advised. Change the number of passes? Press t for yes; n, a click or any other key "
         "is no.",
         "The rules, and a warning: the last build passed the array's limit of 14500 vectors and was cut short, "
         "so fewer passes are advised. Change the number of passes? Tap t for yes; n or a tap on the screen is "
         "no."},
        {ScreenKind::NumberEntry,
         "Type the number of passes, a whole number, then press Enter (an empty entry is 0).",
         "Tap Keyboard, type the number of passes, a whole number, then Enter."},
        {ScreenKind::RestartQuestion,
         "Start a new element? The contour and the passes stay. Click \"Taip\" or press t for yes; \"Ne\", n or "
         "anything else is no.",
         "Start a new element? The contour and the passes stay. Tap \"Taip\" for yes; \"Ne\" or anything else is "
         "no."},
        {ScreenKind::QuitQuestion,
         "Quit Zorvatika? Click \"Taip\" or press t for yes; \"Ne\", n or anything else is no.",
         "Quit Zorvatika? Tap \"Taip\" for yes; \"Ne\" or anything else is no."},
        {ScreenKind::About, "About Zorvatika, its name and version: any click or key closes it.",
         "About Zorvatika, its name and version: a tap closes it."},
        {ScreenKind::Closing, "Zorvatika is closing.", "Zorvatika is closing."},
        {ScreenKind::Break, "Stopped by Ctrl+Break: press any key to end.", "Stopped: tap any key below to end."},
    }},
    .pullDownClosingMouse = "Anything else closes the menu.",
    .pullDownClosingTouch = "A tap elsewhere closes the menu.",
};
// clang-format on
