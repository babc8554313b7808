#pragma once
// Text helpers the data-pool objects share: script identifiers, line breaks
// and the sort comparisons by name.

#include <QString>

class TQivPersistent;

// The blanks removed, "Ä", "Ö", "Ü" as "AE", "OE", "UE", "-" and "/" as "_",
// then every character other than an ASCII letter, digit or "_" removed (so
// lower-case umlauts and "ß" disappear).
QString MakeIdentifier(const QString& text);
// Without carriage returns and line feeds.
QString RemoveLineBreaks(const QString& text);

// The name of a named data-pool object (variant lists, variants and what
// derives from them, Leistungen, script units and text objects, pictures);
// empty for any other object.
QString VubObjectName(const TQivPersistent* object);
// Sort comparisons of two named data-pool objects: the longer name first;
// by name without regard to case, German collation.
int CompareNameLength(const TQivPersistent* a, const TQivPersistent* b);
int CompareName(const TQivPersistent* a, const TQivPersistent* b);
