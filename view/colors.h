// The editor's named colours (COLORREF, 0x00BBGGRR).
#pragma once
#include "platform/types.h"

namespace colors {
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kCyan = RGB(0, 255, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kPictureGrey = RGB(125, 125, 125);  // behind everything
constexpr COLORREF kPanelGrey = RGB(192, 192, 192);    // palette and timeline strip
constexpr COLORREF kPink = RGB(255, 153, 153);         // header blocks, current-frame marker
constexpr COLORREF kLilac = RGB(255, 200, 255);        // tweened cells
constexpr COLORREF kCurveMark = RGB(90, 0, 140);       // an eased tween's curve in its first cell
}  // namespace colors
