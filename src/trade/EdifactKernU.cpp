/*
 * Writes a price request as an EDIFACT REQOTE interchange and reads the QUOTES message that
 * answers it. BuildReqote sends cleaned and escaped texts through TSegmente, which ends, counts
 * and collects the segments. ParseQuotes takes the separators from UNA, cuts the bytes into
 * segments, has Zerlege split them and hands them to Behandle through TSegmentLeser. Behandle
 * fills one TEdiAngebot step by step, with zeilenmodus telling header segments from those of an
 * offered line, so the order in the file matters. An exceeded bound or a wrong message type raises
 * EReadError instead of returning a partial offer.
 */
#include "trade/EdifactKernU.h"

#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "trade/Anfragehilfen.h"
#include "trade/Angebotshilfen.h"

namespace {

QByteArray TrimBytes(const QByteArray& bytes)
{
    qsizetype a = 0;
    qsizetype e = bytes.size();
    // Without the cast, bytes from 0x80 up, such as a Latin-1 "ä", would be negative where char is
    // signed and be trimmed as blanks.
    while (a < e && quint8(bytes[a]) <= 0x20)
        ++a;
    while (e > a && quint8(bytes[e - 1]) <= 0x20)
        --e;
    return bytes.mid(a, e - a);
}

QByteArray OhneBomUndLeerraum(const QByteArray& bytes)
{
    QByteArray b = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    qsizetype a = 0;
    while (a < b.size() && quint8(b[a]) <= 0x20)
        ++a;
    return b.mid(a);
}

// Builds the segments of one message and counts them.
class TSegmente {
public:
    void Add(QString segment)
    {
        while (segment.size() > 3 && (segment.endsWith(u'+') || segment.endsWith(u':'))) {
            int freigaben = 0;
            for (qsizetype i = segment.size() - 2; i >= 0 && segment[i] == u'?'; --i)
                ++freigaben;
            if (freigaben % 2 != 0)
                break;
            segment.chop(1);
        }
        Zeile(segment + u'\'');
        ++Zaehler;
    }
    void Zeile(const QString& zeile) { Text += zeile + QStringLiteral("\r\n"); }
    QString Text;
    int Zaehler = 0;
};

QString UnbKennung(const TEdiPartner& p)
{
    const QString id = PascalTrim(p.Id);
    if (IsValidGtin13(id))
        return p.Id + QStringLiteral(":14");
    if (!p.Id.isEmpty())
        return EdifactText(p.Id, 35) + QStringLiteral(":ZZ");
    return QStringLiteral("UNBEKANNT:ZZ");
}

void Nad(TSegmente& s, const TEdiPartner& p, const QString& qualifier, const QString& agentur)
{
    const QString id = PascalTrim(p.Id);
    if (id.isEmpty() && PascalTrim(p.Name).isEmpty())
        return;
    const QString adresse = EdifactText(p.Name, 35) + u'+' + EdifactText(p.Strasse, 35) + u'+' +
                            EdifactText(p.Ort, 35) + QStringLiteral("++") + EdifactText(p.PLZ, 9);
    // The three forms identify the party differently but keep the name and address at the same
    // elements; without an id, extra plus signs hold the empty places.
    if (IsValidGtin13(id))
        s.Add(QStringLiteral("NAD+") + qualifier + u'+' + id + QStringLiteral("::9++") + adresse);
    else if (!p.Id.isEmpty())
        s.Add(QStringLiteral("NAD+") + qualifier + u'+' + EdifactText(p.Id, 35) + QStringLiteral("::") + agentur +
              QStringLiteral("++") + adresse);
    else
        s.Add(QStringLiteral("NAD+") + qualifier + QStringLiteral("+++") + adresse);
}

// --- QUOTES -----------------------------------------------------------------------

struct TTrenner {
    char Komponente = ':';
    char Element = '+';
    char Dezimal = '.';
    char Freigabe = '?';
    char Ende = '\'';
};

using TElemente = std::vector<std::vector<QByteArray>>;

[[noreturn]] void ZuGross(const QString& was, int grenze)
{
    throw EReadError(Format(
        TranslateFormat(QStringLiteral("Das EDIFACT-Angebot hat mehr als %d %s und wird nicht gelesen.")), {grenze, was}));
}

// "PRI+AAA:250:::100" gives {PRI} and {AAA, 250, "", "", 100}, so the price basis is element 1,
// component 4. There is at least one element, and a component in it, from the start, which the
// back().back() calls rely on.
TElemente Zerlege(const QByteArray& segment, const TTrenner& t)
{
    TElemente elemente(1);
    elemente.back().emplace_back();
    for (qsizetype i = 0; i < segment.size(); ++i) {
        const char c = segment[i];
        // The character after a release character is copied as it is, so "?+" becomes a plus in
        // the text and splits nothing.
        if (c == t.Freigabe && i + 1 < segment.size()) {
            elemente.back().back() += segment[++i];
        } else if (c == t.Element) {
            if (elemente.size() >= size_t(kMaxSegmentElemente))
                ZuGross(Translate(QStringLiteral("Datenelemente in einem Segment")), kMaxSegmentElemente);
            elemente.emplace_back();
            elemente.back().emplace_back();
        } else if (c == t.Komponente) {
            if (elemente.back().size() >= size_t(kMaxSegmentElemente))
                ZuGross(Translate(QStringLiteral("Komponenten in einem Datenelement")), kMaxSegmentElemente);
            elemente.back().emplace_back();
        } else if (c != t.Freigabe) {
            elemente.back().back() += c;
        }
    }
    return elemente;
}

// Reads one split segment by element and component, both counted from 0 with the tag at (0, 0). It
// only refers to the elements, so it must not outlive them.
class TSegmentLeser {
public:
    TSegmentLeser(const TElemente& e, bool utf8, char dezimal) : m_e(e), m_utf8(utf8), m_dezimal(dezimal) {}

    QByteArray Roh(size_t e, size_t c) const
    {
        // Places the segment doesn't have read as empty, so Behandle can ask for optional
        // components without testing sizes.
        return e < m_e.size() && c < m_e[e].size() ? TrimBytes(m_e[e][c]) : QByteArray();
    }
    QString Comp(size_t e, size_t c) const { return QString::fromLatin1(Roh(e, c)); }
    QString Gross(size_t e, size_t c) const { return Comp(e, c).toUpper(); }
    // Offer and request numbers, article numbers and texts.
    QString Text(size_t e, size_t c) const
    {
        const QByteArray roh = Roh(e, c);
        return m_utf8 ? QString::fromUtf8(roh) : QString::fromLatin1(roh);
    }
    std::optional<double> Zahl(size_t e, size_t c) const
    {
        return Dezimalzahl(Comp(e, c), QChar::fromLatin1(m_dezimal));
    }
    size_t Anzahl() const { return m_e.size(); }

private:
    const TElemente& m_e;
    bool m_utf8;
    char m_dezimal;
};

// zeilenmodus lives in ParseQuotes between the calls. LIN turns it on; UNH, UNS and UNT turn it
// off, so a quantity or price in the summary can't change the last line.
void Behandle(const TSegmentLeser& s, TEdiAngebot& a, bool& zeilenmodus)
{
    const QString tag = s.Gross(0, 0);
    // Looked up afresh for each segment, because LIN appends to Positionen and may move its items.
    // Outside a line it is null and the PIA, IMD, QTY and PRI branches are skipped.
    TEdiAngebotPos* pos = zeilenmodus && !a.Positionen.empty() ? &a.Positionen.back() : nullptr;
    if (tag == QStringLiteral("UNH")) {
        a.Nachrichtentyp = s.Gross(2, 0);
        zeilenmodus = false;
    } else if (tag == QStringLiteral("BGM")) {
        a.OfferNo = s.Text(2, 0);
    } else if (tag == QStringLiteral("RFF") && !zeilenmodus) {
        const QString q = s.Gross(1, 0);
        // The first filled reference of the header wins; those inside a line don't get here.
        if ((q == QStringLiteral("AAG") || q == QStringLiteral("ON") || q == QStringLiteral("AAV")) && a.InquiryNo.isEmpty())
            a.InquiryNo = s.Text(1, 1);
    } else if (tag == QStringLiteral("CUX")) {
        a.Waehrung = s.Comp(1, 1);
    } else if (tag == QStringLiteral("LIN")) {
        if (a.Positionen.size() >= size_t(kMaxAngebotPositionen))
            ZuGross(Translate(QStringLiteral("Positionen")), kMaxAngebotPositionen);
        TEdiAngebotPos neu;
        bool ok = false;
        const int n = s.Comp(1, 0).toInt(&ok);
        neu.Pos = ok ? n : -1;
        if (s.Gross(3, 1) == QStringLiteral("SRV"))
            neu.Gtin = s.Comp(3, 0);
        a.Positionen.push_back(std::move(neu));
        zeilenmodus = true;
    } else if (tag == QStringLiteral("PIA") && pos) {
        // A number marked SA has priority: it also replaces one that the loop below took from an
        // earlier PIA.
        for (size_t j = 2; j < s.Anzahl(); ++j)
            if (s.Gross(j, 1) == QStringLiteral("SA") && !s.Comp(j, 0).isEmpty())
                pos->ArtNo = s.Text(j, 0);
        // Only without an SA number: the first filled entry not marked BP is taken, and the ArtNo
        // test then ends the loop.
        for (size_t j = 2; pos->ArtNo.isEmpty() && j < s.Anzahl(); ++j)
            if (!s.Comp(j, 0).isEmpty() && s.Gross(j, 1) != QStringLiteral("BP"))
                pos->ArtNo = s.Text(j, 0);
    } else if (tag == QStringLiteral("IMD") && pos) {
        if (pos->Kurztext.isEmpty())
            pos->Kurztext = PascalTrim(s.Text(3, 3) + u' ' + s.Text(3, 4));
    } else if (tag == QStringLiteral("QTY") && pos) {
        if (const auto menge = s.Zahl(1, 1)) {
            const QString q = s.Comp(1, 0);
            bool gesetzt = false;
            // 1 and 21 replace the quantity, 53 only fills a gap, recognised by the initial -1.
            // "QTY+53:5" and "QTY+21:8" give 8 in either order. The unit is taken only with a
            // quantity that counted.
            if (q == QStringLiteral("1") || q == QStringLiteral("21") || (q == QStringLiteral("53") && pos->Qty < 0)) {
                pos->Qty = *menge;
                gesetzt = true;
            }
            if (gesetzt && !s.Comp(1, 2).isEmpty())
                pos->QU = s.Comp(1, 2);
        }
    } else if (tag == QStringLiteral("PRI") && pos) {
        const QString q = s.Gross(1, 0);
        // AAA outranks AAB in either order: it replaces an AAB price already read, and Netto then
        // shuts out later ones.
        if (q == QStringLiteral("AAA") || (q == QStringLiteral("AAB") && !pos->Netto)) {
            if (const auto preis = s.Zahl(1, 1)) {
                pos->Preis = *preis;
                pos->Netto = q == QStringLiteral("AAA");
                const auto basis = s.Zahl(1, 4);
                // "PRI+AAA:250:::100:MTR" means 250 for 100 units. A missing, zero or negative
                // basis becomes 1, so it can be divided by.
                pos->PriceBasis = basis && *basis > 0 ? *basis : 1.0;
                if (!s.Comp(1, 5).isEmpty() && pos->QU.isEmpty())
                    pos->QU = s.Comp(1, 5);
            }
        }
    } else if (tag == QStringLiteral("UNS") || tag == QStringLiteral("UNT")) {
        zeilenmodus = false;
    }
}

} // namespace

QString Utf8ToLatin1(const QString& text)
{
    QString result;
    result.reserve(text.size());
    // Going by code points turns a character outside the 16-bit range into one "_" instead of two.
    // Afterwards one QChar is one Latin-1 byte, which the length limits count on.
    for (const char32_t c : text.toUcs4())
        result += c < 32 ? QChar(u' ') : c <= 255 ? QChar(char16_t(c)) : QChar(u'_');
    return result;
}

QString EdifactEscape(const QString& text, int maxLen)
{
    QString result;
    // Cut first, escape second: the added "?" doesn't count towards maxLen and can't lose its
    // character. "a+b" with maxLen 2 gives "a?+".
    for (const QChar c : text.left(maxLen)) {
        if (c == u'\'' || c == u'+' || c == u':' || c == u'?')
            result += u'?';
        result += c;
    }
    return result;
}

QString EdifactText(const QString& text, int maxLen)
{
    return EdifactEscape(PascalTrim(Utf8ToLatin1(text)), maxLen);
}

bool IsValidGtin13(const QString& text)
{
    if (text.size() != 13)
        return false;
    int summe = 0;
    for (int i = 0; i < 13; ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
        // The first twelve digits are weighted 1 and 3 in turn: 4012345678901 gives 29 + 3 * 20 =
        // 89, so the check digit is 10 - 9 = 1.
        if (i < 12)
            summe += (text[i].unicode() - '0') * (i % 2 == 0 ? 1 : 3);
    }
    // The outer remainder turns 10 into 0 when the sum ends in 0.
    return (10 - summe % 10) % 10 == text[12].unicode() - '0';
}

QString EdifactUnitCode(const QString& unit)
{
    QString u = PascalTrim(unit);
    for (QChar& c : u)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    // Dots go wherever they stand, so "Stk." matches "stk" and "lfd.m" matches "lfdm".
    u.remove(u'.');
    static const struct {
        const char16_t* Code;
        std::initializer_list<const char16_t*> Texte;
    } kTabelle[] = {
        {u"MTR", {u"m", u"lfm", u"lfdm", u"lm"}},
        {u"MTK", {u"m²", u"m2", u"qm"}},
        {u"MTQ", {u"m³", u"m3", u"cbm"}},
        {u"KGM", {u"kg"}},
        {u"TNE", {u"t"}},
        {u"LTR", {u"l", u"ltr"}},
        {u"PCE", {u"stk", u"st", u"stück", u"stueck", u"pce", u"pc"}},
        {u"HUR", {u"h", u"std"}},
    };
    for (const auto& zeile : kTabelle)
        for (const char16_t* text : zeile.Texte)
            if (u == QStringView(text))
                return QString::fromUtf16(zeile.Code);
    return QString();
}

QString BuildReqote(const std::vector<TEdiPosition>& positionen, const TEdiPartner& kaeufer,
                    const TEdiPartner& lieferant, const QString& anfragenummer, QStringList* uebersprungen,
                    QStringList* ohneEinheit, const QDateTime& jetzt)
{
    // UNZ has to repeat the reference given in UNB, so both take it from here.
    const QString referenz = EdifactText(anfragenummer.left(14), 14);
    TSegmente s;
    s.Zeile(QStringLiteral("UNA:+.? '"));
    s.Zeile(QStringLiteral("UNB+UNOC:3+") + UnbKennung(kaeufer) + u'+' + UnbKennung(lieferant) + u'+' +
            jetzt.toString(QStringLiteral("yyMMdd")) + u':' + jetzt.toString(QStringLiteral("HHmm")) + u'+' + referenz +
            u'\'');
    s.Zaehler = 0;
    s.Add(QStringLiteral("UNH+1+REQOTE:D:01B:UN:EAN004"));
    s.Add(QStringLiteral("BGM+311+") + EdifactText(anfragenummer, 35) + QStringLiteral("+9"));
    s.Add(QStringLiteral("DTM+137:") + jetzt.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(":102"));
    Nad(s, kaeufer, QStringLiteral("BY"), QStringLiteral("91"));
    if (!PascalTrim(kaeufer.Kontakt).isEmpty())
        s.Add(QStringLiteral("CTA+IC+:") + EdifactText(kaeufer.Kontakt, 35));
    // Escaping matters here: "+49" goes out as "?+49" instead of opening a new element.
    if (!PascalTrim(kaeufer.Telefon).isEmpty())
        s.Add(QStringLiteral("COM+") + EdifactText(kaeufer.Telefon, 35) + QStringLiteral(":TE"));
    if (!PascalTrim(kaeufer.EMail).isEmpty())
        s.Add(QStringLiteral("COM+") + EdifactText(kaeufer.EMail, 70) + QStringLiteral(":EM"));
    Nad(s, lieferant, QStringLiteral("SU"), QStringLiteral("92"));
    int zeilen = 0;
    for (const TEdiPosition& p : positionen) {
        const QString artNo = PascalTrim(Utf8ToLatin1(p.ArtNo));
        // EdifactText would cut a number over 35 characters, and it would no longer identify the
        // article. The position is left out before any of its segments is written, so zeilen
        // doesn't count it either.
        if (artNo.isEmpty() || artNo.size() > 35) {
            if (uebersprungen)
                *uebersprungen << QStringLiteral("%1 (%2)").arg(p.Kurztext, p.ArtNo);
            continue;
        }
        ++zeilen;
        s.Add(QStringLiteral("LIN+") + QString::number(p.Pos));
        s.Add(QStringLiteral("PIA+5+") + EdifactText(p.ArtNo, 35) + QStringLiteral(":SA"));
        const QString t = PascalTrim(Utf8ToLatin1(p.Kurztext));
        // Two components of 35 characters take the text, measured before escaping; what exceeds 70
        // is dropped.
        if (t.size() > 35) {
            QString zweiter = t.mid(35, 35);
            while (zweiter.startsWith(u' '))
                zweiter.remove(0, 1);
            s.Add(QStringLiteral("IMD+F++:::") + EdifactEscape(t.left(35), 35) + u':' + EdifactEscape(zweiter, 35));
        } else if (!t.isEmpty()) {
            s.Add(QStringLiteral("IMD+F++:::") + EdifactEscape(t, 35));
        }
        const QString einheit = EdifactUnitCode(p.QU);
        // A unit without a code is reported and the quantity goes out without one; an empty unit
        // isn't reported.
        if (einheit.isEmpty() && !PascalTrim(p.QU).isEmpty() && ohneEinheit)
            *ohneEinheit << p.ArtNo + QStringLiteral(": \"") + p.QU + u'"';
        s.Add(QStringLiteral("QTY+1:") + QString::number(RoundUpHundredths(p.Qty), 'f', 2) +
              (einheit.isEmpty() ? QString() : u':' + einheit));
        s.Add(QStringLiteral("PRI+AAA"));
    }
    s.Add(QStringLiteral("UNS+S"));
    s.Add(QStringLiteral("CNT+2:") + QString::number(zeilen));
    // UNT counts itself too, hence the 1 on top of the segments from UNH to CNT.
    s.Zeile(QStringLiteral("UNT+") + QString::number(s.Zaehler + 1) + QStringLiteral("+1'"));
    s.Zeile(QStringLiteral("UNZ+1+") + referenz + u'\'');
    return s.Text;
}

bool IsEdifactAnfang(const QByteArray& anfang)
{
    const QByteArray b = OhneBomUndLeerraum(anfang);
    return b.startsWith("UNA") || b.startsWith("UNB");
}

TEdiAngebot ParseQuotes(const QByteArray& bytes)
{
    QByteArray text = OhneBomUndLeerraum(bytes);
    TTrenner t;
    // After the tag come the component and element separators, decimal mark, release character, a
    // byte not used here (index 7) and the segment end.
    if (text.startsWith("UNA") && text.size() >= 9) {
        t.Komponente = text[3];
        t.Element = text[4];
        t.Dezimal = text[5];
        t.Freigabe = text[6];
        t.Ende = text[8];
        text.remove(0, 9);
    }
    // The encoding has to be known before the first text is read, and Behandle ignores UNB, so the
    // start is searched here. Without UNOW the texts are read as Latin-1.
    const bool utf8 = text.left(40).contains("UNOW");
    TEdiAngebot a;
    bool zeilenmodus = false;
    int segmente = 0;
    QByteArray segment;
    // Blank segments are dropped uncounted, so the call after the loop does no harm when the last
    // segment was already closed.
    const auto fertig = [&] {
        const QByteArray s = TrimBytes(segment);
        segment.clear();
        if (s.isEmpty())
            return;
        if (++segmente > kMaxAngebotSegmente)
            ZuGross(Translate(QStringLiteral("Segmente")), kMaxAngebotSegmente);
        const TElemente e = Zerlege(s, t);
        Behandle(TSegmentLeser(e, utf8, t.Dezimal), a, zeilenmodus);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The pair is kept whole: a released segment end must not cut here, and Zerlege still
        // needs the release character to tell text from separators.
        if (c == t.Freigabe && i + 1 < text.size()) {
            segment += c;
            segment += text[++i];
        } else if (c == t.Ende) {
            fertig();
        } else if (c != '\r' && c != '\n') {
            segment += c;
        }
    }
    fertig();
    // A file without UNH leaves the type empty and is refused here as well.
    if (a.Nachrichtentyp != QStringLiteral("QUOTES"))
        throw EReadError(Format(TranslateFormat(QStringLiteral("Keine EDIFACT-Angebotsnachricht (QUOTES) - gefunden: \"%s\"")),
                                {a.Nachrichtentyp}));
    return a;
}
