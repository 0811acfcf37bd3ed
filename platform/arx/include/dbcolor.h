// Colours of entities and layers: AcCmEntityColor (the packed colour an entity stores) and AcCmColor
// (the same with its display name), the host's colour-name parsers, and the standard palette.
//
// A colour has a method and a value: kByLayer, kByBlock, kByACI with an index 1-255 of the standard
// palette, kByColor with a true colour (red, green, blue), kForeground, kByPen, kLayerOff,
// kLayerFrozen, or kNone (no colour at all). A new colour is ByLayer.
#pragma once

#include <cstdint>
#include <string>

#include "acadstrc.h"
#include "windef.h"

class AcCmEntityColor {
 public:
  enum ColorMethod {
    kByLayer = 0xC0,
    kByBlock = 0xC1,
    kByColor = 0xC2,
    kByACI = 0xC3,
    kByPen = 0xC4,
    kForeground = 0xC5,
    kLayerOff = 0xC6,
    kLayerFrozen = 0xC7,
    kNone = 0xC8,
  };
  enum ACIcolorMethod {
    kACIbyBlock = 0,
    kACIRed = 1,
    kACIYellow = 2,
    kACIGreen = 3,
    kACICyan = 4,
    kACIBlue = 5,
    kACIMagenta = 6,
    kACIWhite = 7,
    kACIforeground = 7,
    kACIstandard = 7,
    kACIbyLayer = 256,
    kACInone = 257,
  };

  AcCmEntityColor();
  explicit AcCmEntityColor(ColorMethod method);
  AcCmEntityColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

  // Switching to kByColor keeps the colour as a true colour; to kByACI, as its nearest index; the
  // other methods carry their own index (ByLayer 256, ByBlock 0, Foreground 7, None 257).
  Acad::ErrorStatus setColorMethod(ColorMethod method);
  ColorMethod colorMethod() const;
  // The packed value: the method in the top byte, then 0xRRGGBB for a true colour or the index.
  Acad::ErrorStatus setColor(std::uint32_t packed);
  std::uint32_t color() const { return mRGBM; }
  // 0 is ByBlock, 256 ByLayer, 257 None, 1-255 a palette index; anything else is eBadColorIndex.
  Acad::ErrorStatus setColorIndex(std::int16_t index);
  // The index of the colour: its own, the method's (0, 256, 7, 257), or for a true colour the
  // palette's nearest.
  std::int16_t colorIndex() const;
  Acad::ErrorStatus setRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  Acad::ErrorStatus setRed(std::uint8_t red);
  Acad::ErrorStatus setGreen(std::uint8_t green);
  Acad::ErrorStatus setBlue(std::uint8_t blue);
  // A true colour's components; an index colour's from the palette; 0 for the other methods.
  std::uint8_t red() const;
  std::uint8_t green() const;
  std::uint8_t blue() const;
  // The colour as a packed true colour (kByColor with its red, green and blue).
  std::uint32_t trueColor() const;

  bool isByColor() const { return colorMethod() == kByColor; }
  bool isByLayer() const { return colorMethod() == kByLayer; }
  bool isByBlock() const { return colorMethod() == kByBlock; }
  bool isByACI() const { return colorMethod() == kByACI; }
  bool isByPen() const { return colorMethod() == kByPen; }
  bool isForeground() const { return colorMethod() == kForeground; }
  bool isLayerOff() const { return colorMethod() == kLayerOff; }
  bool isLayerFrozen() const { return colorMethod() == kLayerFrozen; }
  bool isNone() const { return colorMethod() == kNone; }

  bool operator==(const AcCmEntityColor& other) const { return mRGBM == other.mRGBM; }
  bool operator!=(const AcCmEntityColor& other) const { return mRGBM != other.mRGBM; }

  // The palette index (1-255) nearest to a true colour, and the packed 0xRRGGBB of an index.
  static std::int16_t lookUpACI(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  static std::uint32_t lookUpRGB(std::uint8_t colorIndex);

 private:
  void setPacked(ColorMethod method, std::uint32_t value);
  std::uint8_t component(int shift) const;

  std::uint32_t mRGBM;
};

class AcCmColor {
 public:
  AcCmColor() = default;
  AcCmColor(const AcCmColor& other);
  AcCmColor& operator=(const AcCmColor& other);

  AcCmEntityColor::ColorMethod colorMethod() const { return mColor.colorMethod(); }
  Acad::ErrorStatus setColorMethod(AcCmEntityColor::ColorMethod method) { return mColor.setColorMethod(method); }
  std::uint32_t color() const { return mColor.color(); }
  Acad::ErrorStatus setColor(std::uint32_t packed) { return mColor.setColor(packed); }
  std::int16_t colorIndex() const { return mColor.colorIndex(); }
  Acad::ErrorStatus setColorIndex(std::int16_t index) { return mColor.setColorIndex(index); }
  Acad::ErrorStatus setRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return mColor.setRGB(red, green, blue);
  }
  Acad::ErrorStatus setRed(std::uint8_t red) { return mColor.setRed(red); }
  Acad::ErrorStatus setGreen(std::uint8_t green) { return mColor.setGreen(green); }
  Acad::ErrorStatus setBlue(std::uint8_t blue) { return mColor.setBlue(blue); }
  std::uint8_t red() const { return mColor.red(); }
  std::uint8_t green() const { return mColor.green(); }
  std::uint8_t blue() const { return mColor.blue(); }
  std::uint32_t trueColor() const { return mColor.trueColor(); }

  bool isByColor() const { return mColor.isByColor(); }
  bool isByLayer() const { return mColor.isByLayer(); }
  bool isByBlock() const { return mColor.isByBlock(); }
  bool isByACI() const { return mColor.isByACI(); }
  bool isByPen() const { return mColor.isByPen(); }
  bool isForeground() const { return mColor.isForeground(); }
  bool isLayerOff() const { return mColor.isLayerOff(); }
  bool isLayerFrozen() const { return mColor.isLayerFrozen(); }
  bool isNone() const { return mColor.isNone(); }

  const AcCmEntityColor& entityColor() const { return mColor; }
  // The name the host shows a person: "DaLayer", "DaBlocco", the standard names of indexes 1-7
  // ("rosso" ... "bianco"), other indexes as their number, true colours as "r,g,b", "Nessuno" for
  // kNone. The text lives until the colour next changes or is destroyed.
  const wchar_t* colorNameForDisplay() const;

  bool operator==(const AcCmColor& other) const { return mColor == other.mColor; }
  bool operator!=(const AcCmColor& other) const { return mColor != other.mColor; }

 private:
  AcCmEntityColor mColor;
  mutable std::wstring mDisplayName;
};

// Parses "r,g,b" (optionally after "RGB:", any case; spaces allowed around the numbers), each 0-255,
// into a true colour. False, leaving the colour unchanged, for anything else.
bool accmGetColorFromRGBName(AcCmColor& color, const wchar_t* input);
// Parses an index 0-256 (0 ByBlock, 256 ByLayer) or a colour name, without regard to case and
// surrounding spaces: red yellow green cyan blue magenta white, BYLAYER, BYBLOCK, or their Italian
// names rosso giallo verde ciano blu magenta bianco, DALAYER, DABLOCCO. False, leaving the colour
// unchanged, for anything else.
bool accmGetColorFromACIName(AcCmColor& color, const wchar_t* input);

// The standard palette's colour of an index 0-255 as a COLORREF (0x00BBGGRR); 0 (black) for
// indexes outside the palette (ByLayer 256 included).
DWORD acedGetRGB(int colorIndex);
