/*
 * Builds pugixml elements from Qt strings, converting to UTF-8 at each call. Text elements go
 * through NewXMLElement, which repairs the element name with MakeValidXMLName. Attribute names are
 * passed on as given, so callers must supply valid ones.
 */
#include "foundation/XmlHelpers.h"

#include "foundation/SysUtils.h"

namespace {

bool IsAsciiLetter(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }
bool IsAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The NameStartChar production of XML 1.0 (fifth edition), without ':'.
bool IsNameStartChar(char32_t c)
{
    // The gaps are deliberate in XML: D7h and F7h, the multiplication and division signs, are no
    // name characters.
    return IsAsciiLetter(c) || c == U'_' || (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6)
        || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF)
        || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF)
        || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(char32_t c)
{
    return IsNameStartChar(c) || IsAsciiDigit(c) || c == U'-' || c == U'.' || c == 0xB7
        || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

} // namespace

bool IsValidXMLName(const QString& name)
{
    if (name.isEmpty())
        return false;
    bool first = true;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name[i].unicode();
        // Characters above U+FFFF take two UTF-16 units and are tested as one: D800h DC00h becomes
        // 10000h, which the last start range accepts.
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name[i].unicode(), name[i + 1].unicode());
            ++i;
        } else if (QChar::isSurrogate(c))
            return false; // a lone half of a pair is no character
        if (!(first ? IsNameStartChar(c) : IsNameChar(c)))
            return false;
        first = false;
    }
    return true;
}

// "Breite (mm)" becomes "Breite__mm_", "1.5" becomes "_1.5" and an empty name "Unbekannt".
// Different names can end up equal: "a b" and "a_b" both give "a_b".
QString MakeValidXMLName(const QString& name)
{
    if (IsValidXMLName(name))
        return name;
    QString result = name;
    for (QChar& ch : result) {
        const char16_t c = ch.unicode();
        // Only ASCII characters are replaced here; umlauts are legal in names and stay.
        if (c < 0x80 && !(IsAsciiLetter(c) || IsAsciiDigit(c) || c == u'-' || c == u'.' || c == u'_'))
            ch = u'_';
    }
    if (result.isEmpty())
        result = QStringLiteral("Unbekannt");
    const char16_t first = result.front().unicode();
    if (first < 0x80 && !(IsAsciiLetter(first) || first == u'_'))
        result.prepend(u'_');
    // Catches what the ASCII repairs leave, such as a multiplication sign or a lone surrogate; the
    // whole name is then given up.
    if (!IsValidXMLName(result))
        result = QStringLiteral("Unbekannt");
    return result;
}

pugi::xml_node NewXMLElement(pugi::xml_node parent, const QString& name, const QStringList& names,
                             const QStringList& values)
{
    // Checked before anything is appended, so a mismatch leaves the parent unchanged.
    if (names.size() != values.size())
        throw EArgumentException(QStringLiteral("NewXMLElement: %1 Attributnamen, aber %2 Werte")
                                     .arg(names.size())
                                     .arg(values.size()));
    pugi::xml_node element = parent.append_child(MakeValidXMLName(name).toUtf8().constData());
    for (qsizetype i = 0; i < names.size(); ++i)
        element.append_attribute(names[i].toUtf8().constData()).set_value(values[i].toUtf8().constData());
    return element;
}

pugi::xml_node NewXMLTextElement(pugi::xml_node parent, const QString& name, const QString& text,
                                 const QStringList& names, const QStringList& values)
{
    pugi::xml_node element = NewXMLElement(parent, name, names, values);
    // The text node is appended after the attributes are set, and also when the text is empty.
    element.append_child(pugi::node_pcdata).set_value(text.toUtf8().constData());
    return element;
}
