#pragma once
// Error codes of the script engine. Every failed compile or run leaves an
// error record of four fields: code (16 bit, 0 = none), position (character
// offset, counted from 0, into the text the engine compiled), module (the
// unit's name; empty for a main program) and parameter (e.g. the unknown
// identifier). Hosts compare only with seUnitNotFound and seCustomError; the
// other codes and the English texts are the engine's own.

#include <QString>

enum TScriptErrorCode : quint16 {
    seNone = 0,

    // Compile errors (an unknown host variable, a run-time type clash or an
    // assignment to a host constant reuse these codes when a run finds them).
    seUnitNotFound = 32768,      // param: the unit name; also what a uses handler returns
    seSyntaxError = 32769,       // param: the text found
    seExpected = 32770,          // param: what was expected
    seUnknownIdentifier = 32771, // param: the identifier
    seDuplicateIdentifier = 32772,
    seTypeMismatch = 32773,      // param: the types involved
    seConstantExpected = 32774,
    seCannotAssign = 32775,      // param: the name
    seExternalNotAllowed = 32776,
    seCustomError = 32777,       // text = param; also what a uses handler returns
    seCircularUnit = 32778,
    seNestingTooDeep = 32779,    // param: what nested too deeply
    seUnsatisfiedForward = 32780,
    seInvalidNumber = 32781,
    seUnterminatedString = 32782,
    seUnterminatedComment = 32783,
    seWrongArgumentCount = 32784,
    seVariableRequired = 32785,
    seNotAllowedHere = 32786,    // param: the word
    seOrdinalExpected = 32787,
    seOutOfRange = 32788,        // constant outside its type's range
    seInvalidTypecast = 32789,
    seNotSupported = 32790,      // param: the construct
    seTypeTooLarge = 32791,
    seUnexpectedEnd = 32792,

    // Run errors.
    seDivisionByZero = 33024,
    seInvalidFloatOp = 33025,
    seIndexOutOfRange = 33026,   // param: the index
    seNilObject = 33027,
    seException = 33028,         // an error of a library or host function; text = param
    seStepLimit = 33029,         // param: the limit
    seCallDepth = 33030,         // param: the limit
    seSizeLimit = 33031,
    seNotCompiled = 33032,
    seBusy = 33033,
    seMemoryLimit = 33034,       // param: the limit in bytes
};

// The engine's text for an error code and its parameter ("Unknown identifier 'X'").
QString ScriptErrorText(quint16 code, const QString& param);
