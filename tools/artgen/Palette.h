#pragma once

#include "tools/artgen/Image.h"

// The game's colours: bright, saturated, gold and green on violet.
namespace artgen::palette {

inline const Rgba kWhite = Hex(0xFFFFFF);
inline const Rgba kInk = Hex(0x2B1B5A);  // dark violet for outlines and text
inline const Rgba kShadow = Hex(0x1A0B3D, 0.35f);
inline const Rgba kViolet = Hex(0x8B69FF);  // the selected-label colour of the mall screens
inline const Rgba kVioletDeep = Hex(0x5B2FD6);
inline const Rgba kGold = Hex(0xFFC21A);
inline const Rgba kGoldLight = Hex(0xFFF1A6);
inline const Rgba kGoldDeep = Hex(0xE8890C);
inline const Rgba kGoldEdge = Hex(0xB45F06);
inline const Rgba kGreen = Hex(0x2ECC5A);
inline const Rgba kGreenLight = Hex(0x8CF2A2);
inline const Rgba kGreenDeep = Hex(0x17994A);
inline const Rgba kBlue = Hex(0x2F8CFF);
inline const Rgba kBlueLight = Hex(0x8CC8FF);
inline const Rgba kBlueDeep = Hex(0x1A5FD6);
inline const Rgba kOrange = Hex(0xFF8A1F);
inline const Rgba kOrangeLight = Hex(0xFFC46B);
inline const Rgba kOrangeDeep = Hex(0xE0560B);
inline const Rgba kRed = Hex(0xFF4D5E);
inline const Rgba kRedDeep = Hex(0xC9203A);
inline const Rgba kPink = Hex(0xFF5FA2);
inline const Rgba kGrey = Hex(0xB8BCCB);
inline const Rgba kGreyLight = Hex(0xE6E8F0);
inline const Rgba kGreyDeep = Hex(0x7C8196);
inline const Rgba kCyan = Hex(0x22D3EE);

}  // namespace artgen::palette
