#include "foundation/XmlHelpers.h"

#include "foundation/SysUtils.h"

namespace {

bool IsAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

} // namespace

QString XMLElementName(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("Unbekannt");
    QString result = name;
    for (QChar& ch : result) {
        const char16_t c = ch.unicode();
        if (!(c >= 0x80 || IsAsciiLetter(c) || IsAsciiDigit(c) || c == u'-' || c == u'.' || c == u'_'))
            ch = u'_';
    }
    const char16_t first = result.front().unicode();
    if (!(first >= 0x80 || IsAsciiLetter(first) || first == u'_'))
        result.prepend(u'_');
    return result;
}

pugi::xml_node NewXMLElement(pugi::xml_node parent, const QString& name, const QStringList& names,
                             const QStringList& values)
{
    if (names.size() != values.size())
        throw EArgumentException(QStringLiteral("NewXMLElement: %1 Attributnamen, aber %2 Werte")
                                     .arg(names.size())
                                     .arg(values.size()));
    pugi::xml_node element = parent.append_child(XMLElementName(name).toUtf8().constData());
    for (qsizetype i = 0; i < names.size(); ++i)
        element.append_attribute(names[i].toUtf8().constData()).set_value(values[i].toUtf8().constData());
    return element;
}
