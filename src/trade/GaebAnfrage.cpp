/*
 * Writes an article list as a GAEB X93 price request and takes the prices of the X94 offer back
 * into the list. BuildGaebX93 gives the articles the IDs P1, P2 and so on by their place in the
 * list. ParseGaebX94 reads an offer into a TGaebAngebot without touching an article;
 * SetzeGaebAngebot then finds the article for each position, by number or else by that ID, and
 * sets its price. ApplyGaebX94 runs the steps from file to saved feedback. The list therefore
 * needs the same order at the request and at the offer.
 */
#include "trade/GaebAnfrage.h"

#include "datapool/vubTitel.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/SafeSave.h"
#include "foundation/SysUtils.h"
#include "trade/Anfragehilfen.h"
#include "trade/GaebExport.h"
#include "trade/AngebotsXml.h"
#include "trade/GaebXmlZeilen.h"

namespace {

// --- X93 ---------------------------------------------------------------------

QString Zahl2(double wert)
{
    return QString::number(wert, 'f', 2);
}

// Characters, not UTF-16 units.
qsizetype Zeichenzahl(const QString& text)
{
    // A character outside the 16-bit range takes two QChars, so size() would count it twice
    // against the limit in BuildGaebX93.
    return text.toUcs4().size();
}

// "P" and a whole number.
int PNummer(const QString& id)
{
    // Ten characters at most leave nine digits, which fit an int. "P7" gives 7; "P", "p7" and
    // "P7a" give 0, which is free to mean no number because the IDs start at 1.
    if (id.size() < 2 || id[0] != QLatin1Char('P') || id.size() > 10)
        return 0;
    for (qsizetype i = 1; i < id.size(); ++i)
        if (id[i] < QLatin1Char('0') || id[i] > QLatin1Char('9'))
            return 0;
    return id.mid(1).toInt();
}

} // namespace

QByteArray BuildGaebX93(const TArtikelListe& artikel, const QString& projektName, const QString& projektNummer,
                        const QString& anfragenummer, const TGaebKunde& kunde, const QDateTime& jetzt)
{
    TGaebXmlZeilen x;
    // The limit is applied to the plain text and escaping comes after it, so an entity such as
    // "&amp;" is neither counted as five characters nor cut in the middle.
    const auto wert = [](const QString& text, int limit) { return XmlEscape(CleanGaebText(text, limit)); };
    // An element whose value is left out when empty.
    const auto wennDa = [&x](int einzug, const QString& name, const QString& w) {
        if (!w.isEmpty())
            x.Element(einzug, name, w);
    };
    x.Zeile(0, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    x.Zeile(0, QStringLiteral("<GAEB xmlns=\"%1\">").arg(QLatin1String(kGaebNamespace93)));
    x.Zeile(2, QStringLiteral("<GAEBInfo>"));
    x.Element(4, QStringLiteral("Version"), QStringLiteral("3.3"));
    x.Element(4, QStringLiteral("VersDate"), QStringLiteral("2021-05"));
    x.Element(4, QStringLiteral("Date"), jetzt.date().toString(QStringLiteral("yyyy-MM-dd")));
    x.Element(4, QStringLiteral("Time"), jetzt.time().toString(QStringLiteral("HH:mm:ss")));
    x.Element(4, QStringLiteral("ProgSystem"), QStringLiteral("Pelvin"));
    x.Element(4, QStringLiteral("ProgName"), QStringLiteral("Lirbo"));
    x.Zeile(2, QStringLiteral("</GAEBInfo>"));
    x.Zeile(2, QStringLiteral("<PrjInfo>"));
    const QString nummer = wert(projektNummer, 60);
    // The project number goes first; the name stands in when there is none, and LblPrj carries the
    // name either way.
    wennDa(4, QStringLiteral("NamePrj"), nummer.isEmpty() ? wert(projektName, 60) : nummer);
    wennDa(4, QStringLiteral("LblPrj"), wert(projektName, 100));
    x.Element(4, QStringLiteral("Cur"), QStringLiteral("EUR"));
    x.Element(4, QStringLiteral("CurLbl"), QStringLiteral("Euro"));
    x.Zeile(2, QStringLiteral("</PrjInfo>"));
    x.Zeile(2, QStringLiteral("<Order>"));
    x.Element(4, QStringLiteral("DP"), QStringLiteral("93"));
    x.Zeile(4, QStringLiteral("<OrderInfo>"));
    x.Element(6, QStringLiteral("InquiryNo"), wert(anfragenummer, 15));
    x.Element(6, QStringLiteral("Cur"), QStringLiteral("EUR"));
    x.Element(6, QStringLiteral("CurLbl"), QStringLiteral("Euro"));
    wennDa(6, QStringLiteral("CustomerReferenceNo"), wert(projektName, 0));
    x.Zeile(4, QStringLiteral("</OrderInfo>"));
    const QString name1 = wert(kunde.Name1, 40);
    const QString strasse = wert(kunde.Street, 40);
    const QString plz = wert(kunde.PCode, 20);
    const QString ort = wert(kunde.City, 40);
    // The address is written only when name, street, postcode and town are all there. If one is
    // missing, the whole block goes, with the customer's ID, phone and e-mail.
    if (!name1.isEmpty() && !strasse.isEmpty() && !plz.isEmpty() && !ort.isEmpty()) {
        x.Zeile(4, QStringLiteral("<CustomerInfo>"));
        wennDa(6, QStringLiteral("IDNo"), wert(kunde.IDNo, 20));
        x.Zeile(6, QStringLiteral("<Address>"));
        x.Element(8, QStringLiteral("Name1"), name1);
        x.Element(8, QStringLiteral("Street"), strasse);
        x.Element(8, QStringLiteral("PCode"), plz);
        x.Element(8, QStringLiteral("City"), ort);
        wennDa(8, QStringLiteral("Phone"), wert(kunde.Phone, 20));
        wennDa(8, QStringLiteral("Email"), wert(kunde.Email, 256));
        x.Zeile(6, QStringLiteral("</Address>"));
        x.Zeile(4, QStringLiteral("</CustomerInfo>"));
    }
    for (size_t i = 0; i < artikel.size(); ++i) {
        // Entries must not be null here, unlike in FindeArtikel, which passes over them.
        const TArtikelItem& a = *artikel[i];
        // The ID is the place in the list counted from 1; SetzeGaebAngebot goes back from "P3" to
        // artikel[2] when an offered position has no article number.
        x.Zeile(4, QStringLiteral("<OrderItem ID=\"P%1\">").arg(i + 1));
        const QString nr = CleanGaebText(a.Artikelnummer);
        // A number over 15 characters moves to CatalogArtNo instead of being cut, and ParseGaebX94
        // looks in both. Without a number neither is written, and the ID is the only link back to
        // the article.
        if (!nr.isEmpty())
            x.Element(6, Zeichenzahl(nr) <= 15 ? QStringLiteral("ArtNo") : QStringLiteral("CatalogArtNo"), XmlEscape(nr));
        x.Element(6, QStringLiteral("Qty"), Zahl2(RoundUpHundredths(Materialmenge(a))));
        wennDa(6, QStringLiteral("QU"), wert(a.Mengeneinheit, 4));
        x.Zeile(6, QStringLiteral("<Description><CompleteText>"));
        const QString name = CleanGaebText(a.Name);
        // An article without a name is described by its number, so the description is empty only
        // when both are.
        const QString text = XmlEscape(name.isEmpty() ? nr : name);
        x.Zeile(8, QStringLiteral("<DetailTxt><Text><p><span>") + text + QStringLiteral("</span></p></Text></DetailTxt>"));
        x.Zeile(8, QStringLiteral("<OutlineText><OutlTxt><TextOutlTxt><p><span>") + text +
                       QStringLiteral("</span></p></TextOutlTxt></OutlTxt></OutlineText>"));
        x.Zeile(6, QStringLiteral("</CompleteText></Description>"));
        // A basis that isn't positive goes out as 1.00, the price of one unit, which is also how
        // UebernimmAngebotspreis treats such an article.
        x.Element(6, QStringLiteral("PriceBasis"), Zahl2(a.Preisbasis > 0 ? a.Preisbasis : 1.0));
        x.Zeile(4, QStringLiteral("</OrderItem>"));
    }
    x.Zeile(2, QStringLiteral("</Order>"));
    x.Zeile(0, QStringLiteral("</GAEB>"));
    return x.Bytes();
}

// The document is complete in memory before SaveFileAtomically is called, so an error while
// building it leaves the target file alone.
void WriteGaebX93(const TArtikelListe& artikel, const QString& projektName, const QString& projektNummer,
                  const QString& anfragenummer, const TGaebKunde& kunde, const QString& fileName)
{
    SaveFileAtomically(fileName,
                       BuildGaebX93(artikel, projektName, projektNummer, anfragenummer, kunde, QDateTime::currentDateTime()));
}

TGaebAngebot ParseGaebX94(const QByteArray& bytes)
{
    const TAngebotsXml d(bytes);
    const int r = d.Wurzel();
    // Only part of the namespace is compared, so its version may differ from the one BuildGaebX93
    // writes.
    if (d.Name(r) != QLatin1String("GAEB") || !d.WurzelNamensraum().contains(QLatin1String("www.gaeb.de/GAEB_DA_XML")))
        throw EReadError(Translate(QStringLiteral("Keine GAEB-DA-XML-Datei.")));
    const int o = d.Kind(r, QStringLiteral("Order"));
    const QString dp = d.Text(o, QStringLiteral("DP"));
    if (dp != QLatin1String("94"))
        throw EReadError(
            Format(TranslateFormat(QStringLiteral("Die Datei ist kein Preisangebot X94 (Datenaustauschphase %s).")), {dp}));
    TGaebAngebot a;
    const int info = d.Kind(o, QStringLiteral("OrderInfo"));
    const int lieferant = d.Kind(o, QStringLiteral("SupplierInfo"));
    // The supplier's name is preferred; the IDNo stands in when the address gives none.
    a.Lieferant = d.Text(d.Kind(lieferant, QStringLiteral("Address")), QStringLiteral("Name1"));
    if (a.Lieferant.isEmpty())
        a.Lieferant = d.Text(lieferant, QStringLiteral("IDNo"));
    a.OfferNo = d.Text(info, QStringLiteral("OfferNo"));
    a.InquiryNo = d.Text(info, QStringLiteral("InquiryNo"));
    a.Waehrung = d.Text(info, QStringLiteral("Cur"));
    a.Version = d.Text(d.Kind(r, QStringLiteral("GAEBInfo")), QStringLiteral("Version"));
    for (int k = d.ErstesKind(o); k >= 0; k = d.Naechster(k)) {
        if (d.Name(k) != QLatin1String("OrderItem"))
            continue;
        if (a.Positionen.size() >= size_t(kMaxAngebotPositionen))
            AngebotDefekt(Format(TranslateFormat(QStringLiteral("Es hat mehr als %d Positionen.")), {kMaxAngebotPositionen}));
        TGaebAngebotPos p;
        // The first filled element wins, in this order. Both spellings of the customer's number
        // are accepted.
        for (const char16_t* name : {u"ArtNo", u"CatalogArtNo", u"CustomerArtNo", u"CustumerArtNo"}) {
            p.ArtNo = d.Text(k, name);
            if (!p.ArtNo.isEmpty())
                break;
        }
        p.Id = d.Id(k);
        // A net price counts only above zero: with NetPrice 0 and OfferPrice 12.50 the position
        // gets 12.50. OfferPrice is taken as it is, even zero or negative, and SetzeGaebAngebot
        // sorts out the negative ones.
        if (const auto netto = d.Zahl(k, QStringLiteral("NetPrice")); netto && *netto > 0)
            p.Preis = netto;
        else
            p.Preis = d.Zahl(k, QStringLiteral("OfferPrice"));
        // A missing, zero or negative basis keeps the default of the position, so no zero from the
        // file reaches the division in UebernimmAngebotspreis.
        if (const auto basis = d.Zahl(k, QStringLiteral("PriceBasis")); basis && *basis > 0)
            p.PriceBasis = *basis;
        p.Bezeichnung =
            d.Text(d.Kind(d.Kind(d.Kind(k, QStringLiteral("Description")), QStringLiteral("CompleteText")), QStringLiteral("OutlineText")), QStringLiteral("OutlTxt"));
        p.Qty = d.Zahl(k, QStringLiteral("Qty"));
        p.QU = d.Text(k, QStringLiteral("QU"));
        a.Positionen.push_back(std::move(p));
    }
    return a;
}

// Returns the number of positions whose price was taken, not of articles: two positions for the
// same article count twice, and the later price stays. rueckmeldungen is an output and loses what
// it held before.
int SetzeGaebAngebot(const TArtikelListe& artikel, const TGaebAngebot& angebot, QStringList& log,
                     TRueckmeldungJson& rueckmeldungen)
{
    QString kopf = Translate(QStringLiteral("Preisangebot"));
    if (!angebot.OfferNo.isEmpty())
        kopf += u' ' + angebot.OfferNo;
    if (!angebot.InquiryNo.isEmpty())
        kopf += Translate(QStringLiteral(" zu Anfrage ")) + angebot.InquiryNo;
    if (!angebot.Lieferant.isEmpty())
        kopf += Translate(QStringLiteral(" von ")) + angebot.Lieferant;
    log << kopf + QStringLiteral(" (GAEB ") + angebot.Version + u')';
    // Another currency only adds a warning to the log; the prices are taken without conversion.
    if (!angebot.Waehrung.isEmpty() && angebot.Waehrung != QLatin1String("EUR"))
        log << Translate(QStringLiteral("Achtung: Währung ")) + angebot.Waehrung +
                   Translate(QStringLiteral(" - Preise werden unverändert übernommen."));

    rueckmeldungen = TRueckmeldungJson::array();
    int anzahl = 0;
    for (const TGaebAngebotPos& p : angebot.Positionen) {
        TArtikelItem* treffer = nullptr;
        // An article number that isn't in the list ends as not assigned, even if the ID would fit;
        // the ID is tried only when the position has no number. "P9" in a list of five articles
        // finds nothing.
        if (!p.ArtNo.isEmpty()) {
            treffer = FindeArtikel(artikel, p.ArtNo);
        } else if (const int n = PNummer(p.Id); n >= 1 && size_t(n) <= artikel.size()) {
            treffer = artikel[size_t(n - 1)];
        }
        const std::optional<double> preis = p.Preis && *p.Preis >= 0 ? p.Preis : std::nullopt;
        // Feedback is kept for positions without a matching article or a price too, with null in
        // those places, but not for positions without an article number.
        if (!p.ArtNo.isEmpty())
            rueckmeldungen.push_back(RueckmeldungsEintrag(angebot.Lieferant, p.ArtNo, p.Bezeichnung, angebot.OfferNo,
                                                          angebot.InquiryNo, {{"gaeb", angebot.Version.toStdString()}},
                                                          treffer, p.Qty, p.QU, p.PriceBasis, preis));
        if (NimmAngebotszeile(treffer, preis, p.PriceBasis, p.ArtNo, p.Bezeichnung, log))
            ++anzahl;
    }
    return anzahl;
}

// Reading and parsing come first, so a file that is refused changes no article. By the time the
// feedback is saved, the prices are already in the articles.
int ApplyGaebX94(const TArtikelListe& artikel, const QString& fileName, QStringList& log)
{
    const TGaebAngebot angebot = ParseGaebX94(LeseAngebotsdatei(fileName));
    TRueckmeldungJson rueckmeldungen;
    const int anzahl = SetzeGaebAngebot(artikel, angebot, log, rueckmeldungen);
    MerkeRuecklauf(rueckmeldungen, log);
    return anzahl;
}
