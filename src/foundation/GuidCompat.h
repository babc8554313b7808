#pragma once
// GUIDs as the data pools, streams and project XML know them: QUuid in
// memory, the 16-byte Windows layout (first three fields little-endian,
// then 8 bytes) where bytes are stored, "{8-4-4-4-12}" upper-case as text.

#include <QByteArray>
#include <QString>
#include <QUuid>

using TGUID = QUuid;

constexpr int GUIDByteSize = 16;

// "{00000000-0000-0000-0000-000000000000}", upper-case hexadecimal digits.
QString GUIDToText(const TGUID& guid);
// Braces optional; a text that is no GUID gives the zero GUID.
TGUID TextToGUID(const QString& text);
// True when all 16 bytes are equal.
bool SameGUID(const TGUID& a, const TGUID& b);
bool IsNullGUID(const TGUID& guid);
// A new random GUID; the status is always 0.
int CreateGUIDCompat(TGUID& guid);

// The Windows memory layout of the 16 bytes.
QByteArray GUIDToBytes(const TGUID& guid);
void GUIDToBytes(const TGUID& guid, char* out16);
// Needs 16 bytes; fewer give the zero GUID.
TGUID GUIDFromBytes(const QByteArray& bytes);
TGUID GUIDFromBytes(const char* data16);
