#pragma once

#include <cstdint>

// The format's own numbers, shared by the movie reader and the demo's movie writer so that
// both speak of the same tags and records by the same names.
namespace brv::flash {

// Tag codes, named as the format names them. The reader skips the tags it does not draw.
enum class CodeBalise : std::uint16_t {
    End = 0,
    ShowFrame = 1,
    DefineShape = 2,
    PlaceObject = 4,
    RemoveObject = 5,
    DefineBits = 6,
    DefineButton = 7,
    JPEGTables = 8,
    SetBackgroundColor = 9,
    DefineFont = 10,
    DefineText = 11,
    DoAction = 12,
    DefineFontInfo = 13,
    DefineBitsLossless = 20,
    DefineBitsJPEG2 = 21,
    DefineShape2 = 22,
    DefineButtonCxform = 23,
    PlaceObject2 = 26,
    RemoveObject2 = 28,
    DefineShape3 = 32,
    DefineText2 = 33,
    DefineButton2 = 34,
    DefineBitsJPEG3 = 35,
    DefineBitsLossless2 = 36,
    DefineEditText = 37,
    DefineSprite = 39,
    DefineMorphShape = 46,
    DefineFont2 = 48,
    DefineFontInfo2 = 62,
    PlaceObject3 = 70,
    DefineFont3 = 75,
    DefineShape4 = 83,
    DefineMorphShape2 = 84,
    DefineBitsJPEG4 = 90,
};

// A tag header's 6-bit length holding this value announces a 32-bit length after it.
inline constexpr std::uint16_t kLongueurLongue = 0x3F;

// Fill style types of shape records.
enum class TypeStyleRemplissage : std::uint8_t {
    Solid = 0x00,
    LinearGradient = 0x10,
    RadialGradient = 0x12,
    FocalRadialGradient = 0x13,
    RepeatingBitmap = 0x40,
    ClippedBitmap = 0x41,
    NonSmoothedRepeatingBitmap = 0x42,
    NonSmoothedClippedBitmap = 0x43,
};

// Flags of the first byte of PlaceObject2 and PlaceObject3.
namespace placeobject {
inline constexpr std::uint8_t kHasClipActions = 0x80;
inline constexpr std::uint8_t kHasClipDepth = 0x40;
inline constexpr std::uint8_t kHasName = 0x20;
inline constexpr std::uint8_t kHasRatio = 0x10;
inline constexpr std::uint8_t kHasColorTransform = 0x08;
inline constexpr std::uint8_t kHasMatrix = 0x04;
inline constexpr std::uint8_t kHasCharacter = 0x02;
inline constexpr std::uint8_t kMove = 0x01;
// Second byte, PlaceObject3 only.
inline constexpr std::uint8_t kOpaqueBackground = 0x40;
inline constexpr std::uint8_t kHasVisible = 0x20;
inline constexpr std::uint8_t kHasImage = 0x10;
inline constexpr std::uint8_t kHasClassName = 0x08;
inline constexpr std::uint8_t kHasCacheAsBitmap = 0x04;
inline constexpr std::uint8_t kHasBlendMode = 0x02;
inline constexpr std::uint8_t kHasFilterList = 0x01;
} // namespace placeobject

// The five flags of a style-change shape record, after its type bit (0).
namespace changementstyle {
inline constexpr unsigned kNewStyles = 0x10;
inline constexpr unsigned kLineStyle = 0x08;
inline constexpr unsigned kFillStyle1 = 0x04;
inline constexpr unsigned kFillStyle0 = 0x02;
inline constexpr unsigned kMoveTo = 0x01;
} // namespace changementstyle

// Action codes the engine looks at; codes from 0x80 carry a 16-bit length.
namespace action {
inline constexpr std::uint8_t kEnd = 0x00;
inline constexpr std::uint8_t kStop = 0x07;
inline constexpr std::uint8_t kAvecLongueur = 0x80;
} // namespace action

} // namespace brv::flash
