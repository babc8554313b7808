#pragma once
// Include directives of data-pool scripts: "{$I Name}" (the I in either case,
// followed by a blank) is replaced by the text the host finds for Name (the
// script unit "INC_" + Name). Included texts may include further texts, at
// most kMaxIncludePasses levels deep: an include that keeps including itself
// fails instead of growing without end. A directive is one written whole
// within one text.

#include <QString>
#include <functional>

constexpr int kMaxIncludePasses = 16;

// `find` gives the text for an include name (trimmed, as written) and returns
// false when there is none; then `missing` is told and nothing is inserted.
// Raises Exception 'in {$I Anweisung "}" nicht gefunden!' for a directive
// without "}", and Exception "Includes zu tief verschachtelt" past the limit.
QString ExpandScriptIncludes(const QString& text, const std::function<bool(const QString& name, QString& text)>& find,
                             const std::function<void(const QString& name)>& missing);
