// The AcDb namespace: the drawing database's enumerations (open modes, lineweights, visibility,
// record cloning rules).
#pragma once

namespace AcDb {

enum OpenMode {
  kForRead = 0,
  kForWrite = 1,
  kForNotify = 2,
};

// Enumerations of drawing data have a fixed type, so that any number read from a file is a value
// of the type (checked by the setters), never undefined behaviour.
enum Visibility : int {
  kVisible = 0,
  kInvisible = 1,
};

// Lineweights in hundredths of a millimetre, and the inherited ones.
enum LineWeight : int {
  kLnWt000 = 0,
  kLnWt005 = 5,
  kLnWt009 = 9,
  kLnWt013 = 13,
  kLnWt015 = 15,
  kLnWt018 = 18,
  kLnWt020 = 20,
  kLnWt025 = 25,
  kLnWt030 = 30,
  kLnWt035 = 35,
  kLnWt040 = 40,
  kLnWt050 = 50,
  kLnWt053 = 53,
  kLnWt060 = 60,
  kLnWt070 = 70,
  kLnWt080 = 80,
  kLnWt090 = 90,
  kLnWt100 = 100,
  kLnWt106 = 106,
  kLnWt120 = 120,
  kLnWt140 = 140,
  kLnWt158 = 158,
  kLnWt200 = 200,
  kLnWt211 = 211,
  kLnWtByLayer = -1,
  kLnWtByBlock = -2,
  kLnWtByLwDefault = -3,
};

// What a dictionary or a clone does with a record whose name is already taken.
enum DuplicateRecordCloning {
  kDrcNotApplicable = 0,
  kDrcIgnore = 1,
  kDrcReplace = 2,
  kDrcXrefMangleName = 3,
  kDrcMangleName = 4,
  kDrcUnmangleName = 5,
};

// The unit system of a drawing (MEASUREMENT): which pattern and linetype files it uses.
enum MeasurementValue : int {
  kEnglish = 0,
  kMetric = 1,
};

// Linear unit modes (LUNITS).
enum UnitsValue : int {
  kUnitsScientific = 1,
  kUnitsDecimal = 2,
  kUnitsEngineering = 3,
  kUnitsArchitectural = 4,
  kUnitsFractional = 5,
};

}  // namespace AcDb
