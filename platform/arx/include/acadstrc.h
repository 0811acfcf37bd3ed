// Acad::ErrorStatus: the status every drawing and runtime operation of the host returns (eOk = 0),
// and acadErrorStatusText, the enumerator's name as text ("eKeyNotFound"), which error lines print.
#pragma once

#include "AdAChar.h"

// One row per status: the enumerator and its number. The enum and the texts are both made from it.
#define DUVRAK_ACAD_ERROR_STATUSES(X) \
  X(eOk, 0)                           \
  X(eNotImplementedYet, 1)            \
  X(eNotApplicable, 2)                \
  X(eInvalidInput, 3)                 \
  X(eAmbiguousInput, 4)               \
  X(eAmbiguousOutput, 5)              \
  X(eOutOfMemory, 6)                  \
  X(eBufferTooSmall, 7)               \
  X(eInvalidOpenState, 8)             \
  X(eEntityInInactiveLayout, 9)       \
  X(eHandleExists, 10)                \
  X(eNullHandle, 11)                  \
  X(eBrokenHandle, 12)                \
  X(eUnknownHandle, 13)               \
  X(eHandleInUse, 14)                 \
  X(eNullObjectPointer, 15)           \
  X(eNullObjectId, 16)                \
  X(eNullBlockName, 17)               \
  X(eContainerNotEmpty, 18)           \
  X(eNullEntityPointer, 19)           \
  X(eNullPtr, 20)                     \
  X(eIllegalEntityType, 21)           \
  X(eKeyNotFound, 22)                 \
  X(eDuplicateKey, 23)                \
  X(eInvalidIndex, 24)                \
  X(eDuplicateIndex, 25)              \
  X(eAlreadyInDb, 26)                 \
  X(eOutOfDisk, 27)                   \
  X(eDeletedEntry, 28)                \
  X(eNegativeValue, 29)               \
  X(eInvalidExtents, 30)              \
  X(eInvalidAdsName, 31)              \
  X(eInvalidSymbolName, 32)           \
  X(eInvalidKey, 33)                  \
  X(eWrongObjectType, 34)             \
  X(eWrongDatabase, 35)               \
  X(eObjectToBeDeleted, 36)           \
  X(eInvalidDwgVersion, 37)           \
  X(eAnonymousEntry, 38)              \
  X(eIllegalReplacement, 39)          \
  X(eEndOfObject, 40)                 \
  X(eEndOfFile, 41)                   \
  X(eIsReading, 42)                   \
  X(eIsWriting, 43)                   \
  X(eNotOpenForRead, 44)              \
  X(eNotOpenForWrite, 45)             \
  X(eNotThatKindOfClass, 46)          \
  X(eInvalidBlockName, 47)            \
  X(eMissingDxfField, 48)             \
  X(eDuplicateDxfField, 49)           \
  X(eInvalidDxfCode, 50)              \
  X(eInvalidResBuf, 51)               \
  X(eBadDxfSequence, 52)              \
  X(eFilerError, 53)                  \
  X(eVertexAfterFace, 54)             \
  X(eInvalidFaceVertexIndex, 55)      \
  X(eInvalidMeshVertexIndex, 56)      \
  X(eOtherObjectsBusy, 57)            \
  X(eMustFirstAddBlockToDb, 58)       \
  X(eCannotNestBlockDefs, 59)         \
  X(eDwgRecoveredOK, 60)              \
  X(eDwgNotRecoverable, 61)           \
  X(eDxfPartiallyRead, 62)            \
  X(eDxfReadAborted, 63)              \
  X(eDwgCRCDoesNotMatch, 64)          \
  X(eDwgSentinelDoesNotMatch, 65)     \
  X(eDwgObjectImproperlyRead, 66)     \
  X(eNoInputFiler, 67)                \
  X(eDwgNeedsAFullSave, 68)           \
  X(eFileLockedByAnotherProcess, 69)  \
  X(eFileExists, 70)                  \
  X(eFileSharingViolation, 71)        \
  X(eFileNotFound, 72)                \
  X(eFileAccessErr, 73)               \
  X(eFileSystemErr, 74)               \
  X(eFileInternalErr, 75)             \
  X(eFileTooManyOpen, 76)             \
  X(eFileLockFileFound, 77)           \
  X(eWasErased, 78)                   \
  X(ePermanentlyErased, 79)           \
  X(eWasOpenForRead, 80)              \
  X(eWasOpenForWrite, 81)             \
  X(eWasOpenForUndo, 82)              \
  X(eWasNotifying, 83)                \
  X(eWasOpenForNotify, 84)            \
  X(eMustOpenThruOwner, 85)           \
  X(eSubentitiesStillOpen, 86)        \
  X(eOnLockedLayer, 87)               \
  X(eAtMaxReaders, 88)                \
  X(eIsWriteProtected, 89)            \
  X(eIsXRefObject, 90)                \
  X(eNotAnEntity, 91)                 \
  X(eHadMultipleReaders, 92)          \
  X(eDuplicateRecordName, 93)         \
  X(eXRefDependent, 94)               \
  X(eSelfReference, 95)               \
  X(eMissingSymbolTable, 96)          \
  X(eMissingSymbolTableRec, 97)       \
  X(eWasNotOpenForWrite, 98)          \
  X(eCloseWasNotifying, 99)           \
  X(eCloseModifyAborted, 100)         \
  X(eClosePartialFailure, 101)        \
  X(eCannotBeErasedByCaller, 102)     \
  X(eCannotBeResurrected, 103)        \
  X(eWasNotErased, 104)               \
  X(eInsertAfter, 105)                \
  X(eFixedAllErrors, 106)             \
  X(eLeftErrorsUnfixed, 107)          \
  X(eUnrecoverableErrors, 108)        \
  X(eXdataSizeExceeded, 110)          \
  X(eRegappIdNotFound, 111)           \
  X(eNoDatabase, 124)                 \
  X(eNoDocument, 125)                 \
  X(eNotInDatabase, 126)              \
  X(eNoActiveTransactions, 127)       \
  X(eInvalidLayer, 128)               \
  X(eUndefinedLineType, 129)          \
  X(eBadLinetypeName, 130)            \
  X(eBadLinetypeScale, 131)           \
  X(eBadColor, 132)                   \
  X(eBadColorIndex, 133)              \
  X(eInvalidLineWeight, 134)          \
  X(eNotInGroup, 140)                 \
  X(eAlreadyInGroup, 141)             \
  X(eNotInBlock, 142)                 \
  X(eInvalidContext, 150)             \
  X(eLockViolation, 151)              \
  X(eLockConflict, 152)               \
  X(eDegenerateGeometry, 160)         \
  X(eInvalidOffset, 161)              \
  X(eNotPlanar, 162)                  \
  X(eInvalidOwnerObject, 166)         \
  X(eNotImplemented, 170)             \
  X(eOutOfRange, 175)                 \
  X(eUserBreak, 180)                  \
  X(eCommandWasInProgress, 181)       \
  X(eNotAllowedForThisProxy, 190)     \
  X(eInternalError, 200)

namespace Acad {

// A fixed underlying type: a number that is no status stays a valid value of the type.
enum ErrorStatus : int {
// Each row of the list becomes one enumerator with its number written out, so X(eKeyNotFound, 22)
// becomes "eKeyNotFound = 22,". The explicit numbers keep the gaps in the list: eXdataSizeExceeded
// is 110, not the 109 that would follow eUnrecoverableErrors (108) by counting. The trailing comma
// after the last row, eInternalError = 200, is allowed in an enumerator list. The helper is
// undefined right after its use so its name does not reach files that include this header.
#define DUVRAK_ACAD_ERROR_STATUS_ENUMERATOR(name, number) name = number,
  // This expands every row of the list in its written order. A row added to the list becomes an
  // enumerator here with no other edit. Two rows with one name fail to compile, while two rows
  // with one number compile into two names for the same value.
  DUVRAK_ACAD_ERROR_STATUSES(DUVRAK_ACAD_ERROR_STATUS_ENUMERATOR)
#undef DUVRAK_ACAD_ERROR_STATUS_ENUMERATOR
};

}  // namespace Acad

// The enumerator's name ("eOk", "eKeyNotFound"); for a number that is no status,
// "ErrorStatus <number>". The text lives as long as the process.
const ACHAR* acadErrorStatusText(Acad::ErrorStatus status);
