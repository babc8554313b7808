/*
 * Writes an article list as an IDS basket and takes the returned basket's prices back into the
 * list. Each item carries its list index plus one as Customer, and the return path uses that
 * number as its first key, so the list must keep its order between sending and receiving.
 * ReadIdsRueckgabe builds the whole result before SetzeIdsRueckgabe touches an article.
 * ApplyIdsRueckgabe joins the two and then stores the feedback.
 */
#include "trade/IdsWarenkorb.h"

#include "datapool/vubTitel.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "trade/Anfragehilfen.h"
#include "trade/AngebotsXml.h"
#include "trade/GaebXmlZeilen.h"

namespace {

// A longer number is skipped, not cut, because a shortened number could name a different article.
constexpr int kMaxArtNo = 15;

// Characters, not UTF-16 units.
qsizetype Zeichenzahl(const QString& text)
{
    // A character outside the basic plane takes two UTF-16 units but counts as one here.
    return text.toUcs4().size();
}

// The first `n` characters; a surrogate pair is never split.
QString Zeichen(const QString& text, int n)
{
    qsizetype schnitt = 0;
    // For "a", a surrogate pair and "b" with n = 2, the cut moves to 1 and then to 3, so the pair
    // stays whole. Text shorter than n is returned complete.
    for (int i = 0; i < n && schnitt < text.size(); ++i)
        schnitt += (text[schnitt].isHighSurrogate() && schnitt + 1 < text.size()) ? 2 : 1;
    return text.left(schnitt);
}

// Only a to z: a shop's unit keys are ASCII, and "stück" must stay readable.
QString GrossAZ(QString text)
{
    // "stück" becomes "STüCK". The length never changes, whereas toUpper would turn "ß" into "SS".
    for (QChar& c : text)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return text;
}

QString Menge2(double menge)
{
    // QString::number writes a decimal point whatever the system language; a rounded value of 3.5
    // comes out as "3.50".
    return QString::number(RoundUpHundredths(menge), 'f', 2);
}

} // namespace

QString CleanIdsText(const QString& text, int limit)
{
    QString s = text;
    // Replaced one for one, so a CR LF pair inside the text leaves two blanks.
    for (QChar& c : s)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    // Trimmed before the cut, so leading blanks do not use up the limit.
    return Zeichen(PascalTrim(s), limit);
}

QString WriteIdsWarenkorb(const std::vector<TIdsPosition>& positionen, const QString& anfragenummer,
                          const QString& kommission, QStringList* uebersprungen, const QDateTime& jetzt)
{
    TGaebXmlZeilen x;
    x.Zeile(0, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    x.Zeile(0, QStringLiteral("<Warenkorb xmlns=\"%1\">").arg(QLatin1String(kIdsWarenkorbNamespace)));
    x.Zeile(1, QStringLiteral("<WarenkorbInfo><Date>") + jetzt.date().toString(QStringLiteral("yyyy-MM-dd")) +
                   QStringLiteral("</Date><Time>") + jetzt.time().toString(QStringLiteral("HH:mm:ss")) +
                   QStringLiteral("</Time><Version>2.5</Version></WarenkorbInfo>"));
    x.Zeile(1, QStringLiteral("<Order>"));
    x.Zeile(2, QStringLiteral("<OrderInfo>"));
    // Cut first and escaped afterwards: the limit then counts real characters, and no entity such
    // as &amp; is split.
    x.Element(3, QStringLiteral("InquiryNo"), XmlEscape(CleanIdsText(anfragenummer, 15)));
    x.Element(3, QStringLiteral("ModeOfShipment"), QStringLiteral("Lieferung"));
    x.Element(3, QStringLiteral("Cur"), QStringLiteral("EUR"));
    if (const QString k = CleanIdsText(kommission, 80); !k.isEmpty())
        x.Element(3, QStringLiteral("Kommission"), XmlEscape(k));
    x.Zeile(2, QStringLiteral("</OrderInfo>"));
    for (const TIdsPosition& p : positionen) {
        const QString nr = PascalTrim(p.ArtNo);
        // A skipped article leaves a gap in the numbering. If the second of three has no number,
        // the basket holds Customer 1 and 3, which still point at the right list entries.
        if (nr.isEmpty() || Zeichenzahl(nr) > kMaxArtNo) {
            if (uebersprungen)
                *uebersprungen << QStringLiteral("%1 (%2)").arg(p.Kurztext, nr);
            continue;
        }
        x.Zeile(2, QStringLiteral("<OrderItem>"));
        x.Zeile(3, QStringLiteral("<RefItems><Customer>%1</Customer></RefItems>").arg(p.Pos));
        x.Element(3, QStringLiteral("ArtNo"), XmlEscape(nr));
        x.Element(3, QStringLiteral("Qty"), Menge2(p.Qty));
        // Upper case first, then at most four characters: "stück" is sent as "STüC". A unit that
        // is empty after cleaning is sent as "ST".
        const QString qu = CleanIdsText(GrossAZ(p.QU), 4);
        x.Element(3, QStringLiteral("QU"), qu.isEmpty() ? QStringLiteral("ST") : XmlEscape(qu));
        if (const QString t = CleanIdsText(p.Kurztext, 100); !t.isEmpty())
            x.Element(3, QStringLiteral("Kurztext"), XmlEscape(t));
        x.Zeile(2, QStringLiteral("</OrderItem>"));
    }
    x.Zeile(1, QStringLiteral("</Order>"));
    x.Zeile(0, QStringLiteral("</Warenkorb>"));
    return QString::fromUtf8(x.Bytes());
}

QString CreateIdsWarenkorb(const TArtikelListe& artikel, const QString& anfragenummer, const QString& kommission,
                           QStringList& log)
{
    std::vector<TIdsPosition> positionen;
    positionen.reserve(artikel.size());
    for (size_t i = 0; i < artikel.size(); ++i) {
        const TArtikelItem& a = *artikel[i];
        // The position counts every article, including those WriteIdsWarenkorb leaves out, so it
        // remains usable as a list index on return.
        positionen.push_back({int(i + 1), a.Artikelnummer, a.Name, a.Mengeneinheit, Materialmenge(a)});
    }
    QStringList uebersprungen;
    const QString korb = WriteIdsWarenkorb(positionen, anfragenummer, kommission, &uebersprungen);
    for (const QString& zeile : uebersprungen)
        log << Translate(QStringLiteral(
                   "  IDS: ohne gültige Artikelnummer (Pflicht, höchstens 15 Zeichen) - nicht übertragen: ")) +
                   zeile;
    return korb;
}

TIdsRueckgabe ReadIdsRueckgabe(const QByteArray& text)
{
    // The size is checked before the parser gets the bytes.
    if (text.size() > MaxAngebotBytes())
        AngebotDefekt(Format(TranslateFormat(QStringLiteral("Es ist größer als %d Bytes.")), {int(MaxAngebotBytes())}));
    const TAngebotsXml d(text);
    const int w = d.Wurzel();
    if (d.Name(w) != QLatin1String("Warenkorb"))
        throw EReadError(Translate(QStringLiteral("Die Rückgabe ist kein IDS-Warenkorb.")));
    TIdsRueckgabe r;
    const int info = d.Kind(w, u"WarenkorbInfo");
    r.RueckgabeKZ = d.Text(info, u"RueckgabeKZ");
    r.Version = d.Text(info, u"Version");
    const int order = d.Kind(w, u"Order");
    // A negative index means the element is missing; without Order there are no positions to read.
    if (order < 0)
        throw EReadError(Translate(QStringLiteral("IDS-Warenkorb ohne Order.")));
    const int orderInfo = d.Kind(order, u"OrderInfo");
    r.OfferNo = d.Text(orderInfo, u"OfferNo");
    r.InquiryNo = d.Text(orderInfo, u"InquiryNo");
    // Walks the direct children of Order; anything other than OrderItem, such as OrderInfo, is
    // passed over.
    for (int k = d.ErstesKind(order); k >= 0; k = d.Naechster(k)) {
        if (d.Name(k) != QLatin1String("OrderItem"))
            continue;
        // Tested before the position is added, so exactly kMaxAngebotPositionen items are accepted
        // and the next one is refused.
        if (r.Positionen.size() >= size_t(kMaxAngebotPositionen))
            AngebotDefekt(Format(TranslateFormat(QStringLiteral("Es hat mehr als %d Positionen.")), {kMaxAngebotPositionen}));
        TIdsRueckPosition p;
        bool ok = false;
        const int customer = d.Text(d.Kind(k, u"RefItems"), u"Customer").toInt(&ok);
        // "7" gives 7; an empty text or "7a" gives 0, which is no valid position and makes
        // SetzeIdsRueckgabe search by article number.
        p.Customer = ok ? customer : 0;
        p.ArtNo = d.Text(k, u"ArtNo");
        p.Kurztext = d.Text(k, u"Kurztext");
        p.QU = d.Text(k, u"QU");
        p.Fehlertext = d.Text(k, u"Fehlertext");
        // -1 marks a missing quantity, so that a returned 0 stays distinguishable.
        p.Qty = d.Zahl(k, u"Qty").value_or(-1);
        // The net price counts only above zero; otherwise the offer price is taken. NetPrice 0
        // with OfferPrice 12.50 gives 12.50, and with neither usable the price is -1, meaning
        // none.
        if (const auto netto = d.Zahl(k, u"NetPrice"); netto && *netto > 0)
            p.Preis = *netto;
        else
            p.Preis = d.Zahl(k, u"OfferPrice").value_or(-1);
        // A missing, zero or negative basis leaves the default of 1 in place.
        if (const auto basis = d.Zahl(k, u"PriceBasis"); basis && *basis > 0)
            p.PriceBasis = *basis;
        r.Positionen.push_back(std::move(p));
    }
    return r;
}

int SetzeIdsRueckgabe(const TArtikelListe& artikel, const TIdsRueckgabe& rueckgabe, const QString& lieferant,
                      QStringList& log, TRueckmeldungJson& rueckmeldungen)
{
    log << Format(TranslateFormat(QStringLiteral("IDS-Warenkorb zurück: %s (Version %s)")),
                  {rueckgabe.RueckgabeKZ, rueckgabe.Version});
    rueckmeldungen = TRueckmeldungJson::array();
    int anzahl = 0;
    for (const TIdsRueckPosition& p : rueckgabe.Positionen) {
        TArtikelItem* treffer = nullptr;
        // With 5 articles, Customer 5 means artikel[4], while 6 falls through to the search by
        // number. Unlike the EDIFACT path, a differing article number does not drop the hit: the
        // shop's price is still taken for this position and the log gets a hint.
        if (p.Customer >= 1 && size_t(p.Customer) <= artikel.size()) {
            treffer = artikel[size_t(p.Customer - 1)];
            if (!p.ArtNo.isEmpty() && !GleicheArtikelnummer(p.ArtNo, treffer->Artikelnummer))
                log << Format(TranslateFormat(QStringLiteral("  Hinweis: Position %d - Shop liefert %s statt %s")),
                              {p.Customer, p.ArtNo, treffer->Artikelnummer});
        } else if (!p.ArtNo.isEmpty()) {
            treffer = FindeArtikel(artikel, p.ArtNo);
        }
        // The shop's message is only logged; the line is still processed, and a price in it still
        // counts.
        if (!p.Fehlertext.isEmpty())
            log << Format(TranslateFormat(QStringLiteral("  Shop meldet zu %s: %s")), {p.ArtNo, p.Fehlertext});
        // Any negative price becomes "no price", while 0 is passed on as a price.
        const std::optional<double> preis = p.Preis >= 0 ? std::optional(p.Preis) : std::nullopt;
        if (!p.ArtNo.isEmpty())
            rueckmeldungen.push_back(RueckmeldungsEintrag(
                lieferant, p.ArtNo, p.Kurztext, rueckgabe.OfferNo, rueckgabe.InquiryNo,
                {{"ids", rueckgabe.Version.toStdString()}}, treffer,
                p.Qty >= 0 ? std::optional(p.Qty) : std::nullopt, p.QU, p.PriceBasis, preis));
        // Called for lines without a match or price as well; only those answered with true are
        // counted.
        if (NimmAngebotszeile(treffer, preis, p.PriceBasis, p.ArtNo, p.Kurztext, log))
            ++anzahl;
    }
    return anzahl;
}

int ApplyIdsRueckgabe(const TArtikelListe& artikel, const QByteArray& text, const QString& lieferant, QStringList& log)
{
    // An unreadable basket raises here, before a price is set or feedback stored.
    const TIdsRueckgabe rueckgabe = ReadIdsRueckgabe(text);
    TRueckmeldungJson rueckmeldungen;
    const int anzahl = SetzeIdsRueckgabe(artikel, rueckgabe, lieferant, log, rueckmeldungen);
    MerkeRuecklauf(rueckmeldungen, log);
    return anzahl;
}
