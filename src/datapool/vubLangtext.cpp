// Long texts, names and field values of a Leistung: the template languages
// of the long text ("$Liste", "$@Liste", "@Textobjekt", "&Feld", "{...}",
// "#Marke") and of the field values ("$Liste", "IF.", "ARTIKEL.",
// "BASISARTIKEL.").
#include "datapool/vubLeistung.h"

#include "datapool/vubGroup.h"
#include "datapool/vubHersteller.h"
#include "datapool/vubIndividual.h"
#include "datapool/vubKalk.h"
#include "datapool/vubLanguage.h"
#include "datapool/vubLookups.h"
#include "datapool/vubPicture.h"
#include "datapool/vubPool.h"
#include "datapool/vubText.h"
#include "datapool/vubVariants.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "project/Projekt.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Every block from a "{" to the next "}" removed; a "{" without "}" stays.
QString removeComments(const QString& text)
{
    // One pass into a new text: removing in place moved the rest of a long
    // text once per comment.
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    // Braces do not nest: "a{x}b" becomes "ab", but "{a{b}c}" leaves "c}". The loop stops before
    // the last character, which can't open a block; the final append adds whatever is left,
    // including an unclosed "{" and everything after it.
    while (i + 1 < text.size()) {
        if (text.at(i) == u'{') {
            const qsizetype close = text.indexOf(u'}', i + 1);
            if (close < 0)
                break;
            i = close + 1;
            continue;
        }
        out += text.at(i);
        ++i;
    }
    out += QStringView(text).mid(i);
    return out;
}

// Whether name stands in text at position at (exact comparison).
bool standsAt(const QString& text, qsizetype at, const QString& name, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    // An empty name is refused because it would match at every position.
    return !name.isEmpty() && QStringView(text).mid(at, name.size()).compare(name, cs) == 0
           && at + name.size() <= text.size();
}

// The descriptions of the pool's individual fields, longest name first.
QList<TVubIFFieldDes*> fieldsLongestFirst()
{
    QList<TVubIFFieldDes*> fields;
    const TVubBase* list = Datenpool.FeldDefinitionen.get();
    for (int i = 0; list && i < list->Count(); ++i)
        if (auto* des = dynamic_cast<TVubIFFieldDes*>(list->Items(i)); des && !des->Name.isEmpty())
            fields.append(des);
    // The first match in this order is the longest, so with fields "Breite" and "BreiteMax" the
    // text "&BreiteMax" is not taken as "Breite" plus "Max". The stable sort keeps the pool's
    // order among names of equal length. The pointers still belong to the pool.
    std::stable_sort(fields.begin(), fields.end(),
                     [](const TVubIFFieldDes* a, const TVubIFFieldDes* b) { return a->Name.size() > b->Name.size(); });
    return fields;
}

bool sameField(const TVubIFFieldDes* a, const TVubIFFieldDes* b)
{
    // Two different description objects count as the same field only through an equal GUID that is
    // not null; otherwise all descriptions without a GUID would match each other.
    return a == b || (a && b && a->GUID && b->GUID && !a->GUID->GUID.isNull() && a->GUID->GUID == b->GUID->GUID);
}

// The value text of the field in the maker article's own individual fields;
// false when the article does not carry the field.
bool articleFieldText(const TVubHerstellerArtikelnummer* article, const TVubIFFieldDes* des, QString& text)
{
    const TVubBase* fields = article ? article->Individualfelder.get() : nullptr;
    for (int i = 0; fields && i < fields->Count(); ++i)
        if (auto* field = dynamic_cast<TVubIndividualFeld*>(fields->Items(i)); field && sameField(field->Beschreibung, des)) {
            // An empty value still counts as found, so the caller does not fall back to the value
            // of the Leistung.
            text = field->GetWertText();
            return true;
        }
    return false;
}

// The Leistung's own value of the field for the current choice, else the
// field's default.
QString ownFieldText(TVubLeistung& leistung, const TVubIFFieldDes* des)
{
    // Without a value for the current variant index the default applies, and without a default the
    // text is empty.
    if (auto* list = dynamic_cast<TVubIndividualFeldListe*>(leistung.IndividualFields.get()))
        if (const TVubIFDataField* value = list->FindValue(des, leistung.GetVariantenindex()))
            return value->AsText();
    return des->Standardwert ? des->Standardwert->AsText() : QString();
}

// Nesting of GetFeldwert through field values that ask for field values,
// and the passes left to the outermost call.
int feldwertDepth = 0;
// All nested calls draw on this one budget. A depth limit alone would let every level run its full
// number of passes, and the work would multiply from level to level.
int feldwertPassesLeft = 0;

struct DepthGuard {
    DepthGuard()
    {
        // Only the step from depth 0 to 1 refills the budget; a nested call continues with what is
        // left. The destructor lowers the depth on every way out of the function.
        if (feldwertDepth++ == 0)
            feldwertPassesLeft = kMaxFeldwertPasses;
    }
    ~DepthGuard() { --feldwertDepth; }
};

void logUnsettled(const TVubLeistung& leistung, const char* what)
{
    WriteLog(QStringLiteral("%1 von \"%2\" nach %3 Durchläufen abgebrochen")
                 .arg(QLatin1String(what), leistung.Name)
                 .arg(kMaxTextPasses),
             llWarnung);
}

} // namespace

// --- the long text ---------------------------------------------------------------

void TVubLeistung::GetLangtext(QStringList& strings, bool useLangtext, bool dollarErsetzen, bool standardText)
{
    // GetFeldwert reads this flag right after its own call, so it must describe the latest run,
    // including one that returns early below.
    m_langtextUnsettled = false;
    // When the lookup hook answers true, the template is not expanded at all. If it answers true
    // without having found a text, strings keeps its former content. An empty article number or
    // "-1" skips the hook.
    if (MusterLVLookup) {
        const QString nummer = GetHerstellerArtikelnummer();
        bool found = false;
        QString text;
        if (!nummer.isEmpty() && nummer != QLatin1String("-1") && MusterLVLookup(nummer, found, text)) {
            if (found)
                strings = TextToLines(text);
            return;
        }
    }

    QString text = useLangtext ? Langtext : Name;
    const QList<TVubVariantList*> lists = ByNameLength(WorkingLists);
    // Without any choice the list placeholders have no value and are cut out. This comes before
    // the test for empty text, so a text made only of such placeholders can still receive the
    // standard text.
    if (ChosenVariants.isEmpty())
        for (const TVubVariantList* list : lists)
            text.remove(QLatin1Char('$') + list->Name, Qt::CaseSensitive);

    if (text.isEmpty() && standardText) {
        // Every colon in one column, that of "Art.Nr." too.
        const QString artNr = Translate(QStringLiteral("Art.Nr."));
        qsizetype w = artNr.size();
        for (const TVubVariantList* list : WorkingLists)
            if (list)
                w = std::max(w, list->Name.size());
        QStringList lines;
        for (const TVubVariantList* list : WorkingLists)
            if (list)
                lines.append(list->Name.leftJustified(w) + QStringLiteral(" : $") + list->Name);
        // The standard text is itself a template; the loop below fills its "$" names. With lists
        // "Farbe" and "Material" and the label "Art.Nr.", w is 8, so "Farbe" is padded by three
        // blanks before " : $Farbe".
        text = Name + kCrLf;
        if (!lines.isEmpty())
            text += lines.join(kCrLf) + kCrLf;
        text += artNr.leftJustified(w) + QStringLiteral(" : $Artikelnummer");
    }

    // "$Liste" becomes the name of the chosen variant, in its long-text form when useLangtext is
    // set, and "$@Liste" becomes its description. A list without a chosen variant leaves its
    // placeholders standing.
    const auto variantPass = [&](QString& t) {
        if (!t.contains(QLatin1Char('$')))
            return;
        for (TVubVariantList* list : lists)
            if (const TVubVariant* chosen = GetSelectedVariant(list)) {
                t = ReplaceVarField(t, list->Name, useLangtext ? chosen->GetLangtextName() : chosen->Name);
                t = ReplaceVarField(t, QLatin1Char('@') + list->Name, chosen->GetDescription());
            }
    };
    const QList<TVubIFFieldDes*> fields = fieldsLongestFirst();

    bool settled = false;
    // Inserted text may hold placeholders of its own, so passes repeat until one changes nothing.
    // A pass replaces at most one "@" or "&" placeholder: a text with three of them needs three
    // passes and a fourth to find it settled.
    for (int pass = 0; pass < kMaxTextPasses && !settled; ++pass) {
        const QString before = text;
        variantPass(text);
        // Comments go after the variants, so those brought in by a variant name vanish too, and
        // before the scan below, so placeholders inside braces are not expanded.
        text = removeComments(text);
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            const QChar c = text.at(i);
            // An "@" directly after "$" belongs to the "$@Liste" form and is not the start of a
            // text object.
            if (c == u'@' && (i == 0 || text.at(i - 1) != u'$')) {
                const TVubTextObjekt* best = nullptr;
                // All text objects are checked and the longest matching name wins: with "Rand" and
                // "Randblech", the text "@Randblech" takes the second.
                for (const TVubTextObjekt* objekt : Datenpool.Textobjekte)
                    if (objekt && standsAt(text, i + 1, objekt->Name) && (!best || objekt->Name.size() > best->Name.size()))
                        best = objekt;
                if (best) {
                    // The extra character is the "@" itself. The scan ends here because the text
                    // has shifted; the inserted part is looked at in the next pass.
                    text.replace(i, best->Name.size() + 1, best->Text);
                    break;
                }
            } else if (c == u'&') {
                const auto it = std::find_if(fields.begin(), fields.end(),
                                             [&](const TVubIFFieldDes* des) { return standsAt(text, i + 1, des->Name); });
                if (it != fields.end()) {
                    QString value;
                    // The maker article's own value comes first; the value of the Leistung or the
                    // field default is used only when the article lacks the field.
                    if (!articleFieldText(FindHerstellerArtikel(), *it, value))
                        value = ownFieldText(*this, *it);
                    text.replace(i, (*it)->Name.size() + 1, value);
                    break;
                }
            }
        }
        // Text objects and field values may have brought in new "$Liste" placeholders. They must
        // be filled before the dollar replacement below, which would turn them into "#" markers
        // that are emptied while a project is open.
        variantPass(text);
        if (text.contains(QLatin1Char('$'))) {
            // These two names are filled after the variant lists, so a chosen variant of a list
            // with the same name takes precedence.
            text = ReplaceVarField(text, QStringLiteral("Artikelnummer"), GetHAN());
            text = ReplaceVarField(text, QStringLiteral("Gewicht"), Format(QStringLiteral("%.3f"), {GetArtikelGewicht()}));
        }
        // Placeholders still unresolved become "#" markers. With the flag off they stay as "$"
        // text for a later expansion, which is how GetFeldwert fetches the long text for a field.
        if (dollarErsetzen)
            text.replace(QLatin1Char('$'), QLatin1Char('#'));
        // Without an open project the markers remain in the text.
        if (AktuellesProjekt)
            // No project value stands behind a marker: each becomes empty.
            for (const QString& marker : CollectHashMarkers(text))
                if (!marker.isEmpty())
                    text = ReplaceHashField(text, marker, QString());
        settled = text == before;
        // A text object that contains its own name grows in each pass: with "A" standing for
        // "x@A", "@A" becomes "x@A" and then "xx@A". The length limit can end this before the pass
        // limit does.
        if (text.size() > kMaxTextLength)
            break;
    }
    m_langtextUnsettled = !settled;
    if (!settled)
        logUnsettled(*this, "Langtext");

    // Separator texts are cut only at the very beginning, and each is tried once in list order;
    // removing one can expose the next.
    for (int i = 0; Datenpool.Trenntexte && i < Datenpool.Trenntexte->Count(); ++i)
        if (auto* trenntext = dynamic_cast<TVubTrenntext*>(Datenpool.Trenntexte->Items(i));
            trenntext && !trenntext->Text.isEmpty() && text.startsWith(trenntext->Text))
            text.remove(0, trenntext->Text.size());
    text.remove(QChar(0xFF));
    strings = TextToLines(text);
}

QString TVubLeistung::GetName()
{
    // Uses Name as the template, with the short variant names and no standard text, so an empty
    // name stays empty. The lines are joined into one by blanks.
    QStringList lines;
    GetLangtext(lines, false, true, false);
    return lines.join(QLatin1Char(' ')).trimmed();
}

// --- field values ----------------------------------------------------------------

QString TVubLeistung::GetFeldwert(const QString& templ, bool anzeige, bool zeilenumbruchGanz, bool roh)
{
    // The test stands before the guard, so a refused call does not touch the counter. It returns
    // the template unexpanded and without the final formatting.
    if (feldwertDepth >= kMaxFeldwertDepth) {
        WriteLog(QStringLiteral("Feldwerte von \"%1\" zu tief verschachtelt").arg(Name), llWarnung);
        return templ;
    }
    DepthGuard depth;
    // May be null; the fields that read the article directly then add nothing or use a value of
    // the Leistung.
    const TVubHerstellerArtikelnummer* article = FindHerstellerArtikel();
    const QList<TVubIFFieldDes*> fields = fieldsLongestFirst();
    const auto price = [&]() { return GetPreis(); };
    // Fields that do not depend on the template are built once per call: a
    // value that repeats them must not rebuild them for every occurrence.
    std::optional<QStringList> langtextLines;
    std::optional<QString> name, datanormName;
    // Runs make on the first request only and returns a reference into the cache, which lives as
    // long as this call.
    const auto once = [](auto& cache, const auto& make) -> const auto& {
        if (!cache)
            cache = make();
        return *cache;
    };

    QString current = templ;
    QString result;
    bool settled = false;
    // A pass expands the fields, sends the result through GetLangtext and compares it with its
    // input. Even plain "abc" takes two passes, since the first adds the final line break and only
    // the second finds no change. A nested call that finds the budget used up runs no pass and
    // yields empty text.
    for (int pass = 0; pass < kMaxTextPasses && !settled && feldwertPassesLeft > 0; ++pass) {
        --feldwertPassesLeft;
        result.clear();
        const QString& t = current;
        qsizetype i = 0;
        while (i < t.size() && result.size() <= kMaxTextLength) {
            const QChar c = t.at(i);
            if (c == u'$') {
                const TVubVariantList* list = nullptr;
                for (const TVubVariantList* candidate : WorkingLists)
                    if (candidate && standsAt(t, i + 1, candidate->Name, Qt::CaseInsensitive)) {
                        list = candidate;
                        break;
                    }
                const TVubVariant* chosen = list ? GetSelectedVariant(list) : nullptr;
                // Without a matching list or a chosen variant only the "$" is copied and the name
                // follows as ordinary text. "$@Liste" passes through the same way, and GetLangtext
                // resolves it after the scan.
                if (chosen) {
                    result += chosen->Name;
                    i += 1 + list->Name.size();
                } else {
                    result += c;
                    ++i;
                }
                continue;
            }
            if (c == u'{') {
                const qsizetype close = t.indexOf(u'}', i + 1);
                if (close < 0) {
                    // An unclosed brace is text.
                    result += c;
                    ++i;
                } else {
                    i = close + 1;
                }
                continue;
            }
            // A prefix is recognised at any position, even inside a word, and in any case. When no
            // known field follows, it is copied unchanged and the scan goes on behind it.
            const auto prefix = [&](QLatin1String p) { return QStringView(t).mid(i, p.size()).compare(p, Qt::CaseInsensitive) == 0; };
            if (prefix(QLatin1String("IF."))) {
                const qsizetype at = i + 3;
                const auto it = std::find_if(fields.begin(), fields.end(), [&](const TVubIFFieldDes* des) {
                    return standsAt(t, at, des->Name, Qt::CaseInsensitive);
                });
                if (it == fields.end()) {
                    result += t.mid(i, 3);
                    i = at;
                    continue;
                }
                QString value;
                if (!articleFieldText(article, *it, value))
                    value = ownFieldText(*this, *it);
                result += value;
                i = at + (*it)->Name.size();
                continue;
            }
            if (prefix(QLatin1String("ARTIKEL."))) {
                // Each branch sets next to the position behind the field name; next equal to at
                // means that only the prefix is consumed. GRUPPEN must be tested before GRUPPE,
                // because the shorter name would match it as well.
                const qsizetype at = i + 8;
                const auto field = [&](QLatin1String name) {
                    return QStringView(t).mid(at, name.size()).compare(name, Qt::CaseInsensitive) == 0;
                };
                qsizetype next = -1;
                if (field(QLatin1String("EUROPREIS"))) {
                    result += Format(QStringLiteral("%.2f"), {price()});
                    next = at + 9;
                } else if (field(QLatin1String("PREIS"))) {
                    // For display 12.5 gives "12.50", otherwise hundredths without a separator,
                    // "1250". Rounding matters because 19.99 * 100 may land just below 1999, which
                    // a plain cast would cut to 1998.
                    result += anzeige ? Format(QStringLiteral("%.2f"), {price()})
                                      : QString::number(qint64(std::nearbyint(price() * 100)));
                    next = at + 5;
                } else if (field(QLatin1String("NAME"))) {
                    result += once(name, [this] { return GetName(); });
                    next = at + 4;
                } else if (field(QLatin1String("HERSTELLER"))) {
                    result += Datenpool.Hersteller;
                    next = at + 10;
                } else if (field(QLatin1String("HAN"))) {
                    result += GetHAN();
                    next = at + 3;
                } else if (field(QLatin1String("EAN"))) {
                    if (article)
                        result += article->EAN;
                    next = at + 3;
                } else if (field(QLatin1String("ABSOLUTEINDEX"))) {
                    result += QString::number(GetVariantenindex());
                    next = at + 13;
                } else if (field(QLatin1String("GEWICHT"))) {
                    if (article)
                        result += FloatToStr(article->Gewicht);
                    next = at + 7;
                } else if (field(QLatin1String("VARCODE"))) {
                    result += article ? article->Variantencode : GetVariantencode();
                    next = at + 7;
                } else if (field(QLatin1String("GRUPPEN"))) {
                    // Only the prefix is consumed.
                    next = at;
                } else if (field(QLatin1String("GRUPPE"))) {
                    if (TVubBase* groups = LeistungsGruppen())
                        if (auto* group = dynamic_cast<TVubGroup*>(groups->FindOwnerOf(this)))
                            result = group->GetText(0);
                    next = at + 6;
                } else if (field(QLatin1String("GRAFIK"))) {
                    if (const TVubPicture* picture = GetPicture())
                        result = picture->Datei;
                    next = at + 6;
                } else if (field(QLatin1String("LANGTEXT"))) {
                    // A copy is taken because a line number in brackets narrows the list, while
                    // the cache must keep all lines for the next occurrence. Dollars are left in
                    // place, and an empty long text yields the standard text.
                    QStringList lines = once(langtextLines, [this] {
                        QStringList built;
                        GetLangtext(built, true, false, true);
                        return built;
                    });
                    next = at + 8;
                    // Line numbers start at 1: "LANGTEXT[2]" gives the second line only. Brackets
                    // without a number are consumed and the whole text follows; without a closing
                    // "]" the "[" stays as text behind it.
                    if (next < t.size() && t.at(next) == u'[') {
                        const qsizetype close = t.indexOf(u']', next + 1);
                        if (close >= 0) {
                            bool isNumber = false;
                            const int n = t.mid(next + 1, close - next - 1).trimmed().toInt(&isNumber);
                            next = close + 1;
                            if (isNumber)
                                // A line beyond the text gives nothing.
                                lines = n >= 1 && n <= lines.size() ? QStringList{lines.at(n - 1)} : QStringList();
                        }
                    }
                    for (const QString& line : lines)
                        result += line + kCrLf;
                } else {
                    result += t.mid(i, 8);
                    next = at;
                }
                i = next;
                continue;
            }
            if (prefix(QLatin1String("BASISARTIKEL."))) {
                const qsizetype at = i + 13;
                const auto field = [&](QLatin1String name) {
                    return QStringView(t).mid(at, name.size()).compare(name, Qt::CaseInsensitive) == 0;
                };
                qsizetype next = -1;
                if (field(QLatin1String("ZUORDNUNG"))) {
                    if (Zuordnung) {
                        // The mask keeps the index between 0 and 255, so a negative main kind
                        // cannot become a negative index. A kind beyond the name table leaves the
                        // middle part empty, and the two bars are written in any case.
                        const quint32 haupt = quint32(ZuordnungTyp.HauptTyp) & 0xFF;
                        const QString kennung = haupt < MengenHauptTypNamen.size()
                                                    ? MengenHauptTypNamen[haupt].Singular.toString()
                                                    : QString();
                        result += QStringLiteral("1|") + kennung + QLatin1Char('|') + GetMengenTypName(ZuordnungTyp, false);
                    } else {
                        result += QStringLiteral("||");
                    }
                    next = at + 9;
                } else if (field(QLatin1String("POSITIONSTYP"))) {
                    result += Positionstyp == 0 ? QStringLiteral("STANDARD")
                              : Positionstyp == 1 ? QStringLiteral("TEXT")
                                                  : QStringLiteral("UNBEKANNT");
                    next = at + 12;
                } else if (field(QLatin1String("PREISEINHEIT"))) {
                    result += FloatToStr(Preiseinheit);
                    next = at + 12;
                } else if (field(QLatin1String("NAME"))) {
                    // Unlike ARTIKEL.NAME, which fills the placeholders from the current choice,
                    // this removes them, so the result does not depend on the chosen variants.
                    QString name = Name;
                    for (const TVubVariantList* list : ByNameLength(VariantLists)) {
                        name = ReplaceTextNoCase(name, QLatin1Char('$') + list->Name, QString());
                        name = ReplaceTextNoCase(name, QStringLiteral("$@") + list->Name, QString());
                    }
                    result += name;
                    next = at + 4;
                } else if (field(QLatin1String("URL"))) {
                    if (Kalk)
                        result += Kalk->Weblink;
                    next = at + 3;
                } else if (field(QLatin1String("PDFURL"))) {
                    if (Kalk)
                        result += Kalk->PdfLink;
                    next = at + 6;
                } else if (field(QLatin1String("DATANORMNAME"))) {
                    result += once(datanormName, [this] { return GetDatanormName(); });
                    next = at + 12;
                } else if (field(QLatin1String("EINHEIT"))) {
                    result += Mengeneinheit;
                    next = at + 7;
                } else {
                    // The whole prefix is copied in one step. Copying it character by character
                    // would let the scan reach the "ARTIKEL." inside it and expand that as a field
                    // of its own.
                    result += t.mid(i, 13);
                    next = at;
                }
                i = next;
                continue;
            }
            result += c;
            ++i;
        }

        // GetLangtext takes its template from the member, so the result is placed there for this
        // one call and the real text is put back directly afterwards. No return may be added in
        // between. Standard text is off, so an empty result stays empty.
        const QString kept = Langtext;
        Langtext = result;
        QStringList lines;
        GetLangtext(lines, true, true, false);
        Langtext = kept;
        result.clear();
        // Every line ends with CR LF, which gives each pass the same form and makes the comparison
        // below meaningful.
        for (const QString& line : lines)
            result += line + kCrLf;

        settled = result == current;
        current = result;
        // A long text that never settles would not settle here either.
        if (current.size() > kMaxTextLength || m_langtextUnsettled)
            break;
    }
    if (!settled)
        logUnsettled(*this, "Feldwert");

    // The raw form keeps the CR LF after every line and leaves semicolons as they are.
    if (roh)
        return result;
    if (anzeige) {
        // "a", "b" on two lines becomes "ab" with zeilenumbruchGanz, else "a" and "b" separated by
        // one "\n"; breaks at the end are dropped.
        result.replace(kCrLf, zeilenumbruchGanz ? QString() : QStringLiteral("\n"));
        while (result.endsWith(QLatin1Char('\n')))
            result.chop(1);
    } else {
        // The value outside display is a single line without semicolons: "a;b" and "c" on two
        // lines become "a,bc".
        result.remove(kCrLf);
        result.replace(QLatin1Char(';'), QLatin1Char(','));
    }
    return result;
}
