#pragma once
// F8 and Ctrl+F1..F4: the four colour settings.

#include <optional>

namespace radid {

// Ctrl+F1..F4: one step of the background, the foreground, the border or the cursor.
enum class ColourStep { kBackground, kForeground, kBorder, kCursor };
// The colour window's F1 and F2: all four colours at once.
enum class ColourPreset { kMonochrome, kLcd };

std::optional<ColourStep> ColourStepOfKey(int scan);      // Ctrl+F1..F4
std::optional<ColourPreset> ColourPresetOfKey(int scan);  // F1, F2

void ShowColourMenu();

// What a colour change drew: the registers again (the cursor may have moved to the
// next-check slot), after which the key's work goes on as Enter's does at the cursor cell.
enum class ColourRedraw { kCursorOnly, kRegistersDrawn };

// A colour step. The colour window, if open, is taken down first (the mode stays); the
// other-charges and summary windows take no colour step.
ColourRedraw StepColour(ColourStep step);
// Takes the colour window down, applying `preset` when there is one.
ColourRedraw CloseColourWindow(std::optional<ColourPreset> preset);

}  // namespace radid
