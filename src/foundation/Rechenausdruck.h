#pragma once
// A small arithmetic evaluator for typed lengths and directions: digits
// with a decimal comma, + - * /, signs, blanks and parentheses. Anything
// else, a text over 200 characters, nesting deeper
// than 32 levels, a division by zero or a result that is no finite number
// is an error with a German message.

#include <QString>

inline constexpr int RechenausdruckMaxLaenge = 200;
inline constexpr int RechenausdruckMaxTiefe = 32;

// True and the value, or false and the reason.
bool RechenausdruckAuswerten(const QString& text, double& wert, QString& fehler);
