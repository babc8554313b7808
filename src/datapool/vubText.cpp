/*
 * Turns names into ASCII identifiers and orders data-pool objects by name. Both comparisons take
 * their text from VubObjectName, so an object of another kind counts as having an empty name: last
 * by length, first by alphabet.
 */
#include "datapool/vubText.h"

#include "datapool/vubLeistung.h"
#include "datapool/vubPicture.h"
#include "datapool/vubVariants.h"

#include <QCollator>
#include <QLocale>

QString MakeIdentifier(const QString& text)
{
    QString result = text;
    result.remove(QLatin1Char(' '));
    static const char16_t* const pairs[][2] = {
        {u"ä", u"ae"}, {u"ö", u"oe"}, {u"ü", u"ue"}, {u"ß", u"ss"}, {u"-", u"_"}, {u"/", u"_"},
    };
    for (const auto& pair : pairs) {
        // Upper case by the full Unicode mapping: "ß" becomes "SS", the
        // same as its replacement, so that pair is skipped.
        const QString search = QString::fromUtf16(pair[0]).toUpper();
        const QString replacement = QString::fromUtf16(pair[1]).toUpper();
        if (search == replacement)
            continue;
        // Only capitals are searched for, so "Höhe-Ü" becomes "Höhe_UE" here, and the filter below
        // then drops the "ö", leaving "Hhe_UE".
        result.replace(search, replacement, Qt::CaseSensitive);
    }
    QString cleaned;
    cleaned.reserve(result.size());
    for (QChar ch : result) {
        const char16_t c = ch.unicode();
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_')
            cleaned.append(ch);
    }
    return cleaned;
}

QString RemoveLineBreaks(const QString& text)
{
    QString result = text;
    result.remove(QLatin1Char('\r'));
    result.remove(QLatin1Char('\n'));
    return result;
}

QString VubObjectName(const TQivPersistent* object)
{
    // A null object fails each cast and ends at the empty result.
    if (auto* list = dynamic_cast<const TVubVariantList*>(object))
        return list->Name;
    if (auto* variant = dynamic_cast<const TVubVariant*>(object))
        return variant->Name;
    if (auto* leistung = dynamic_cast<const TVubLeistung*>(object))
        return leistung->Name;
    if (auto* unit = dynamic_cast<const TVubScriptUnit*>(object))
        return unit->Name;
    if (auto* picture = dynamic_cast<const TVubPicture*>(object))
        return picture->Name;
    return {};
}

int CompareNameLength(const TQivPersistent* a, const TQivPersistent* b)
{
    const qsizetype la = VubObjectName(a).size();
    const qsizetype lb = VubObjectName(b).size();
    // A negative result puts a first. "Dach" against "Dachrinne" compares 4 with 9 and gives 1, so
    // the longer name precedes.
    return la > lb ? -1 : (la < lb ? 1 : 0);
}

int CompareName(const TQivPersistent* a, const TQivPersistent* b)
{
    // Built on the first call and reused, since a sort calls this function many times.
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::German, QLocale::Germany)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    // Reduced to -1, 0 or 1, the same values CompareNameLength returns.
    const int c = collator.compare(VubObjectName(a), VubObjectName(b));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
