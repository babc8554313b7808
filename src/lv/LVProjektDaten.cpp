/*
 * Supplies the print templates with data, record by record: it walks either the project's titles
 * and their positions or an article list, and turns field names into text, numbers and picture
 * files. GeheZuDatensatz says whether a list has a record and whether it is the last,
 * DatensatzFertig moves on to the next one, and FeldWert, ZahlWert and BildWert read from whatever
 * record is current. The current title, position and article are borrowed pointers, and a null
 * pointer means that level is not being printed. GeheZuDatensatz also adds up the working times,
 * so it has to be asked exactly once per position, before DatensatzFertig.
 */
#include "lv/LVProjektDaten.h"

#include "cad/Flaeche.h"
#include "cad/cadtypes.h"
#include "datapool/vubBetraege.h"
#include "datapool/vubContainer.h"
#include "datapool/vubPicture.h"
#include "datapool/vubPosition.h"
#include "datapool/vubTitel.h"
#include "foundation/Canvas.h"
#include "foundation/PascalFormat.h"
#include "foundation/UserIniU.h"
#include "foundation/cadfunctions.h"
#include "foundation/globals.h"
#include "lv/BriefkopfU.h"
#include "lv/LVFormulare.h"
#include "project/Kundenanschrift.h"
#include "project/Projekt.h"
#include "trade/Anfragehilfen.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <cmath>
#include <cstring>

namespace {

// Text that is not a whole number also gives 0, because toInt returns 0 when it fails.
int ZahlAus(const QString& text)
{
    return text.isEmpty() ? 0 : text.toInt();
}

// Title numbers are kept as text: "1" becomes "2", and an empty text counts as 0 and becomes "1".
QString Plus1(const QString& text)
{
    return QString::number(ZahlAus(text) + 1);
}

// Null for a missing list, an index outside it or a child that is no position, so callers can pass
// the index after the last entry and read null as the end.
TVubPosition* PositionAn(TVubBase* titel, int index)
{
    return titel && index >= 0 && index < titel->Count() ? dynamic_cast<TVubPosition*>(titel->Child(index)) : nullptr;
}

// Finds the entry by its address, not by its name, so two entries of the same name stay apart; -1
// for a null argument or an entry not in the list.
int IndexIn(TVubBase* liste, TVubBase* eintrag)
{
    if (!liste || !eintrag)
        return -1;
    for (int i = 0; i < liste->Count(); ++i)
        if (liste->Child(i) == eintrag)
            return i;
    return -1;
}

// IndexIn, asked first at the place the entry had: a long LV is walked
// entry by entry.
int IndexIn(TVubBase* liste, TVubBase* eintrag, int& zuletzt)
{
    if (liste && eintrag && zuletzt >= 0 && zuletzt < liste->Count() && liste->Child(zuletzt) == eintrag)
        return zuletzt;
    // The hint is overwritten even when the entry is not found; the -1 then fails the range test
    // of the next call, which searches from the start again.
    return zuletzt = IndexIn(liste, eintrag);
}

// FeldnamePasst for the part of a field's name before its format: the ASCII
// letters of both alike in either case, without a string made.
bool KopfIst(QStringView kopf, const char* schluessel)
{
    // strlen counts bytes, so the comparison only works for keys in plain ASCII.
    const qsizetype n = qsizetype(std::strlen(schluessel));
    if (kopf.size() != n)
        return false;
    auto klein = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    for (qsizetype i = 0; i < n; ++i)
        if (klein(kopf[i].unicode()) != klein(char16_t(static_cast<unsigned char>(schluessel[i]))))
            return false;
    return true;
}

// A line that greets: a few words, one of them "Grüße", "Grüßen" or "Gruß"
// ("Mit freundlichen Grüßen", "Viele Grüße aus Rosenheim").
bool IstGrusszeile(const QString& zeile)
{
    // The limit keeps an ordinary sentence that happens to contain one of these words from being
    // taken for the greeting; "Viele Grüße aus Rosenheim" has four words.
    constexpr int kMaxWoerter = 6;
    // Anchored at both ends, so the whole word must match: "Gruß", "Gruessen" and "Grüße," do,
    // "Begrüßen" does not.
    static const QRegularExpression gruss(QStringLiteral(R"(^gr(ü|ue|u)(ß|ss)(e|en)?[,.!]*$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QStringList woerter = zeile.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (woerter.size() > kMaxWoerter)
        return false;
    for (const QString& w : woerter)
        if (gruss.match(w).hasMatch())
            return true;
    return false;
}

// The letter's salutation ends with its comma, also one an older project
// stored without it.
QString Briefanrede(const QString& anrede)
{
    // "Guten Tag" becomes "Guten Tag,", while "Guten Tag!" stays as it is; a blank salutation
    // stays empty instead of turning into a lone comma.
    const QString text = PascalTrimRight(anrede);
    if (text.isEmpty() || text.back().isPunct())
        return text;
    return text + QLatin1Char(',');
}

} // namespace

// Splits decimal hours into whole hours and rounded minutes: 2.75 gives 2 and 45. A value that is
// not finite gives 0 and 0, as converting it to an integer would be undefined.
void StundenMinuten(double stunden, qint64& ganz, qint64& minuten)
{
    if (!std::isfinite(stunden)) {
        ganz = minuten = 0;
        return;
    }
    const double voll = std::trunc(stunden);
    minuten = qint64(std::nearbyint((stunden - voll) * 60));
    ganz = qint64(voll);
    // Rounding can reach a full hour: 1.999 leaves 59.94 minutes, which round to 60 and are
    // carried over as 2 hours and 0 minutes.
    if (minuten == 60) {
        ganz += 1;
        minuten = 0;
    }
}

// Only the article form falls back to a list fetched from the project; a price request without a
// list simply has no articles. The fetched list is owned by m_eigeneListe, and Artikelliste merely
// points to it, so the two must stay together.
TLVProjektDaten::TLVProjektDaten(TLVFormTyp formTyp, TVubBase* artikelliste)
    : FormTyp(formTyp), Artikelliste(artikelliste)
{
    if (formTyp == lvtArtikel && !artikelliste && AktuellesProjekt) {
        m_eigeneListe = AktuellesProjekt->GetArtikelliste();
        Artikelliste = m_eigeneListe.get();
        ArtikellisteEigen = true;
    }
    if ((formTyp == lvtArtikel || formTyp == lvtPreisanfrage) && Artikelliste && Artikelliste->Count() > 0)
        Artikel = dynamic_cast<TArtikelItem*>(Artikelliste->Child(0));
    const QString ini = GetUserIniPath();
    // The user fields are read once here, so a change to the ini file shows only in the next
    // object.
    if (QFileInfo(ini).isFile()) {
        const TUserIniFile datei(ini);
        if (datei.SectionExists(QStringLiteral("userfields")))
            Benutzerfelder = datei.ReadSectionValues(QStringLiteral("userfields"));
    }
}

// The picture paths handed out by BildWert end with this object, so the output must have read the
// files before it is destroyed.
TLVProjektDaten::~TLVProjektDaten()
{
    for (const QString& datei : TempDateien)
        QFile::remove(datei);
    // The folder goes with its last file, also after a failed output.
}

// Borrowed from the current project, null when there is none.
TVubBase* TLVProjektDaten::Titelliste() const
{
    return AktuellesProjekt ? AktuellesProjekt->LVTitel.get() : nullptr;
}

// Makes the position current and counts it unless it is a text: a normal position, a text and
// another normal one get 1, no number and 2. TextPosition and NormalPosition are only set here,
// never cleared; DatensatzFertig does that once their band is done.
void TLVProjektDaten::WaehlePosition(TVubPosition* position)
{
    Position = position;
    if (!position)
        return;
    if (IstTextposition(*position)) {
        TextPosition = position;
        return;
    }
    if (position->Positionsart == 0)
        NormalPosition = position;
    PositionsNummer = QString::number(++m_nummer);
}

// The index counts from 1. A list name not handled below counts as having a single record, so it
// succeeds for index 1 only.
bool TLVProjektDaten::GeheZuDatensatz(const QString& liste, int index, bool& letzter)
{
    letzter = true;
    bool ergebnis = index == 1;
    if (FormTyp == lvtArtikel || FormTyp == lvtPreisanfrage) {
        if (liste == QLatin1String("ARTIKEL")) {
            ergebnis = Artikel != nullptr;
            letzter = Artikelliste && Artikelliste->Count() == index;
            ArtikelIndex = index;
        }
        return ergebnis;
    }
    if (liste == QLatin1String("TITEL")) {
        TVubBase* titel = Titelliste();
        const int anzahl = titel ? titel->Count() : 0;
        // With three titles, index 3 exists and is the last, and index 4 does not exist.
        ergebnis = anzahl >= index;
        letzter = anzahl == index;
        // A new pass starts only if the record exists. After the last title Titel is null as well,
        // but the request for one title more fails the test, so the total hours survive for the
        // fields printed after the titles.
        if (!Titel && ergebnis && anzahl > 0) {
            // Every pass over the titles numbers from 1 again.
            TitelBaustellenStunden = SummeBaustellenStunden = 0;
            TitelWerkstattStunden = SummeWerkstattStunden = 0;
            TitelNummer = QStringLiteral("1");
            PositionsNummer = QStringLiteral("1");
            Titel = dynamic_cast<TVubTitel*>(titel->Child(0));
            m_titelIndex = m_positionsIndex = m_nummer = 0;
            Position = TextPosition = NormalPosition = nullptr;
            WaehlePosition(PositionAn(Titel, 0));
        }
    } else if (liste == QLatin1String("POSITIONEN")) {
        // The answer depends on the current position, not on the index, which only serves to
        // recognise the last one.
        ergebnis = Position != nullptr;
        letzter = Titel && Titel->Count() == index;
        // A text has no quantity, so no time either.
        if (Position && !IstTextposition(*Position)) {
            // The times are minutes per unit, the sums are hours: 30 minutes at a quantity of 12
            // add 6 hours. Each call adds to both the title's and the overall sum, so a second
            // call for the same position would count it twice.
            const double b = Position->SumBaustellenzeit() * Position->Menge / 60;
            const double w = Position->SumWerkstattzeit() * Position->Menge / 60;
            TitelBaustellenStunden += b;
            SummeBaustellenStunden += b;
            TitelWerkstattStunden += w;
            SummeWerkstattStunden += w;
        }
    } else if (liste == QLatin1String("TEXTPOS")) {
        ergebnis = TextPosition != nullptr;
    } else if (liste == QLatin1String("STDPOS")) {
        ergebnis = NormalPosition != nullptr;
    } else if (liste == QLatin1String("VORTEXTE") || liste == QLatin1String("KALKULATIONEN")) {
        ergebnis = false;
    }
    return ergebnis;
}

void TLVProjektDaten::DatensatzFertig(const QString& liste)
{
    if (FormTyp == lvtArtikel || FormTyp == lvtPreisanfrage) {
        if (liste == QLatin1String("ARTIKEL") && Artikel) {
            // The next article is found from the current one, so the walk ends by itself after the
            // last entry, or at an entry that is no article.
            const int i = IndexIn(Artikelliste, Artikel);
            Artikel = i >= 0 && i + 1 < Artikelliste->Count() ? dynamic_cast<TArtikelItem*>(Artikelliste->Child(i + 1))
                                                               : nullptr;
        }
        return;
    }
    if (liste == QLatin1String("TITEL")) {
        TVubBase* titel = Titelliste();
        const int i = IndexIn(titel, Titel, m_titelIndex);
        if (i >= 0 && i + 1 < titel->Count()) {
            Titel = dynamic_cast<TVubTitel*>(titel->Child(i + 1));
            TitelNummer = Plus1(TitelNummer);
            // Only the title's hours start anew; the overall sums run on through all titles.
            TitelBaustellenStunden = TitelWerkstattStunden = 0;
        } else {
            Titel = nullptr;
        }
        // Cleared before the choice below, because WaehlePosition sets only the pointers that suit
        // the new position and would leave the old title's in the others.
        Position = TextPosition = NormalPosition = nullptr;
        // Moves the search hint on to the title just chosen, so that the next IndexIn finds it at
        // once.
        ++m_titelIndex;
        m_positionsIndex = m_nummer = 0;
        PositionsNummer = QStringLiteral("1");
        WaehlePosition(PositionAn(Titel, 0));
    } else if (liste == QLatin1String("TEXTPOS")) {
        // Clearing the pointer makes the next request for this list fail, so a text is printed
        // once.
        TextPosition = nullptr;
    } else if (liste == QLatin1String("STDPOS")) {
        NormalPosition = nullptr;
    } else if (liste == QLatin1String("POSITIONEN")) {
        const int i = IndexIn(Titel, Position, m_positionsIndex);
        if (TVubPosition* naechste = i >= 0 ? PositionAn(Titel, i + 1) : nullptr) {
            WaehlePosition(naechste);
            ++m_positionsIndex;
        } else {
            // With no position left, the time fields in FeldWert switch from the position's time
            // to the title's sum.
            Position = TextPosition = NormalPosition = nullptr;
        }
    }
}

// Returns true for every name it knows, even when the value stays empty because no project, title,
// position or article is current; false means the name is unknown. Whatever follows a '%' in the
// name is a number format and is left out of the comparison. Built-in names are tested first, so a
// user field of the same name is not reached.
bool TLVProjektDaten::FeldWert(const QString& name, QString& wert)
{
    wert.clear();
    const qsizetype prozent = name.indexOf(QLatin1Char('%'));
    const QStringView kopf = prozent < 0 ? QStringView(name) : QStringView(name).left(prozent);
    auto ist = [&](const char* schluessel) { return KopfIst(kopf, schluessel); };
    auto zahl = [&](const char* schluessel, double v, const char* standard) {
        wert = FormatiereZahl(v, FeldFormat(name, QLatin1String(schluessel), QLatin1String(standard)));
    };
    const RAnwender& a = UserSettings;
    const struct {
        const char* Name;
        const QString* Wert;
    } anwender[] = {{"#USERFIRMA", &a.Firma},     {"#USERNAME", &a.Name},       {"#USERVORNAME", &a.Vorname},
                    {"#USERSTRASSE", &a.Strasse}, {"#USERPLZ", &a.PLZ},         {"#USERORT", &a.Ort},
                    {"#USERTELEFON", &a.Telefon}, {"#USERTELEFAX", &a.Telefax}, {"#USEREMAIL", &a.EMail},
                    {"#USEREMOBIL", &a.Mobil}};
    for (const auto& f : anwender)
        if (ist(f.Name)) {
            wert = *f.Wert;
            return true;
        }
    // The user's own mail address goes before the general one, which steps in when it is empty.
    if (ist("#USERMAIL")) {
        wert = a.AnwenderEMail.isEmpty() ? a.EMail : a.AnwenderEMail;
        return true;
    }
    // Composed lines that leave out a blank part with its separator, which
    // single fields joined in a template cannot.
    if (ist("#USERABSENDER")) {
        wert = AnwenderFirmenzeile(a, QStringLiteral(" \u00B7 "));
        return true;
    }
    if (ist("#USERUNTERSCHRIFT")) {
        wert = AnwenderUnterschrift(a);
        return true;
    }

    const TProjekt* p = AktuellesProjekt;
    // Holds member pointers rather than values, so the table can be built without a project and
    // the names still count as known.
    const struct {
        const char* Name;
        const QString TProjekt::*Feld;
    } projekt[] = {{"#PROJEKTNAME", &TProjekt::Name},
                   {"#PROJEKTNUMMER", &TProjekt::Projektnummer},
                   {"#PROJEKTINFOTEXT", &TProjekt::Infotext},
                   {"#BAUHERRANSCHRIFT", &TProjekt::Bauherr}};
    for (const auto& f : projekt)
        if (ist(f.Name)) {
            if (p)
                wert = p->*f.Feld;
            return true;
        }
    if (ist("#BAUHERRBRIEFANREDE")) {
        if (p)
            wert = Briefanrede(p->Briefanrede);
        return true;
    }
    if (ist("#BAUSTELLE")) {
        if (p)
            wert = BaustellenZeile(*p);
        return true;
    }
    if (ist("#VORTEXT") || ist("#GRUSS")) {
        if (p) {
            // Both fields come from the same split of the info text, so the greeting does not
            // appear a second time under the introduction.
            const TBriefTeile brief = TeileInfotext(p->Infotext);
            wert = ist("#VORTEXT") ? brief.Vortext : brief.Gruss;
        }
        return true;
    }
    if (ist("#GUELTIGBIS")) {
        // A project without a date prints none rather than the calendar's day 0.
        if (p && p->GueltigBis != 0)
            wert = TageAlsDatum(p->GueltigBis).toString(QStringLiteral("dd.MM.yyyy"));
        return true;
    }
    if (ist("#DATUM")) {
        wert = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        return true;
    }
    if (ist("#LIEFERANT")) {
        wert = Lieferant;
        return true;
    }
    if (ist("#KUNDENNUMMER")) {
        wert = Kundennummer;
        return true;
    }

    const TVubPosition* pos = Position;
    // The figures of a position; a text position has none.
    const TVubPosition* zahlen = pos && !IstTextposition(*pos) ? pos : nullptr;
    if (ist("#TITELNUMMER")) {
        if (Titel)
            wert = TitelNummer;
        return true;
    }
    // A text stands under its title without a number of its own, so the
    // older sub-title number is always empty.
    if (ist("#UNTERTITELNUMMER"))
        return true;
    if (ist("#POSITIONSNUMMER")) {
        if (zahlen)
            wert = PositionsNummer;
        return true;
    }
    if (ist("#TITEL")) {
        if (Titel)
            wert = Titel->Name;
        return true;
    }
    if (ist("#KURZTEXT") || ist("#BEZEICHNUNG")) {
        if (pos)
            wert = pos->Name;
        return true;
    }
    if (ist("#TEXT")) {
        if (pos)
            wert = pos->Langtext.join(QStringLiteral("\r\n"));
        return true;
    }
    if (ist("#TEXT1")) {
        if (pos && !pos->Langtext.isEmpty())
            wert = pos->Langtext.first();
        return true;
    }
    // Everything after the line #TEXT1 gives, so a template can set the first line apart without
    // repeating it.
    if (ist("#TEXT2")) {
        if (pos)
            wert = pos->Langtext.mid(1).join(QStringLiteral("\r\n"));
        return true;
    }
    if (ist("#MENGE")) {
        if (zahlen)
            zahl("#MENGE", LVMenge(*zahlen), "%.3f");
        return true;
    }
    if (ist("#EINHEIT")) {
        if (zahlen)
            wert = zahlen->Mengeneinheit;
        return true;
    }
    if (ist("#EP")) {
        if (zahlen)
            zahl("#EP", LVEinheitspreis(*zahlen), "%.2f");
        return true;
    }
    if (ist("#GP")) {
        if (zahlen)
            zahl("#GP", LVGesamtpreis(*zahlen), "%.2f");
        return true;
    }

    // Working times: per unit inside a position, else the title's or the whole sum.
    for (const bool baustelle : {true, false}) {
        const char* zeit = baustelle ? "#BZEIT" : "#WZEIT";
        const char* gesamt = baustelle ? "#GBZEIT" : "#GWZEIT";
        const char* std_ = baustelle ? "#GBSTD" : "#GWSTD";
        const char* min = baustelle ? "#GBMIN" : "#GWMIN";
        // The innermost current level decides: the position, else the title, else the whole LV. At
        // 45 minutes per unit and a quantity of 10, #BZEIT is 45, #GBZEIT 7.5, #GBSTD 7 and #GBMIN
        // 30. Outside a position #BZEIT and #WZEIT stay empty, as a sum has no time per unit.
        const double proEinheit = pos ? (baustelle ? pos->SumBaustellenzeit() : pos->SumWerkstattzeit()) : 0;
        const double stunden = pos ? proEinheit * pos->Menge / 60
                               : Titel ? (baustelle ? TitelBaustellenStunden : TitelWerkstattStunden)
                                       : (baustelle ? SummeBaustellenStunden : SummeWerkstattStunden);
        if (ist(zeit)) {
            if (pos)
                zahl(zeit, proEinheit, "%.2f");
            return true;
        }
        if (ist(gesamt)) {
            zahl(gesamt, stunden, "%.2f");
            return true;
        }
        if (ist(std_) || ist(min)) {
            qint64 h = 0, m = 0;
            StundenMinuten(stunden, h, m);
            wert = QString::number(ist(std_) ? h : m);
            return true;
        }
    }

    const TArtikelItem* art = Artikel;
    if (ist("#ARTIKELPOS")) {
        if (art)
            wert = QString::number(ArtikelIndex);
        return true;
    }
    const struct {
        const char* Name;
        const QString TVubProjektKalkulation::*Feld;
    } artikel[] = {{"#ARTIKELNAME", &TVubProjektKalkulation::Name},
                   {"#ARTIKELNUMMER", &TVubProjektKalkulation::Artikelnummer},
                   {"#ARTIKELEINHEIT", &TVubProjektKalkulation::Mengeneinheit}};
    for (const auto& f : artikel)
        if (ist(f.Name)) {
            if (art)
                wert = art->*f.Feld;
            return true;
        }
    if (ist("#ARTIKELMENGE")) {
        if (art)
            zahl("#ARTIKELMENGE", Materialmenge(*art), "%.3f");
        return true;
    }
    if (ist("#ARTIKELVERSCHNITT")) {
        if (art)
            zahl("#ARTIKELVERSCHNITT", art->Verschnit, "%.3f");
        return true;
    }
    if (ist("#ARTIKELPREIS")) {
        // In a price request the field is known but stays blank, so the template prints an empty
        // place for the price.
        if (art && FormTyp != lvtPreisanfrage)
            zahl("#ARTIKELPREIS", RoundDecimals(art->Preis, 3), "%.3f");
        return true;
    }
    if (ist("#ARTIKELPREISEINHEIT")) {
        if (art)
            zahl("#ARTIKELPREISEINHEIT", art->Preisbasis, "%.0f");
        return true;
    }
    // Picture names count as known and give empty text here, which keeps them from falling through
    // to the user fields.
    for (const char* bild : {"#GRAFIK", "#PROJEKTANSICHT", "#LOGOLEFT", "#LOGOCENTER", "#LOGORIGHT", "#CHART"})
        if (ist(bild))
            return true;

    const QString gesucht = name.left(name.indexOf(QLatin1Char('%')) < 0 ? name.size() : name.indexOf(u'%'));
    for (const QString& eintrag : Benutzerfelder) {
        const qsizetype gleich = eintrag.indexOf(QLatin1Char('='));
        // Skips lines without "=" and lines with nothing before it.
        if (gleich <= 0)
            continue;
        // An entry "Farbe=rot" answers to "#FARBE". The value is cut at the first "=", so it may
        // contain further ones, and of several matching entries the first wins.
        const QString feld = QLatin1Char('#') + eintrag.left(gleich).toUpper();
        if (FeldnamePasst(gesucht, feld)) {
            wert = eintrag.mid(gleich + 1);
            return true;
        }
    }
    return false;
}

// The number counterpart of FeldWert for calculations. The LV and title sums are available at any
// time, 0 without a title, while the position's names are unknown as long as no position is
// current.
bool TLVProjektDaten::ZahlWert(const QString& name, double& wert)
{
    wert = 0;
    auto ist = [&](const char* s) { return name.compare(QLatin1String(s), Qt::CaseInsensitive) == 0; };
    // The sums as the LV's money rule makes them, for the templates.
    if (ist("LV.Netto") || ist("LV.MwSt") || ist("LV.Brutto")) {
        const TLVBetraege b = LVBetraege(Titelliste());
        wert = ist("LV.Netto") ? b.Netto : ist("LV.MwSt") ? b.MwSt : b.Brutto;
        return true;
    }
    if (ist("Titel.Summe")) {
        wert = Titel ? LVTitelsumme(*Titel) : 0;
        return true;
    }
    if (!Position)
        return false;
    const TVubPosition& p = *Position;
    // A text adds nothing to a band's sums.
    const bool text = IstTextposition(p);
    if (ist("Position.gp"))
        wert = text ? 0 : LVGesamtpreis(p);
    else if (ist("Position.ep"))
        wert = text ? 0 : LVEinheitspreis(p);
    else if (ist("Position.Menge"))
        wert = text ? 0 : p.Menge;
    else if (ist("Position.GBZeit"))
        wert = text ? 0 : RoundDecimals(p.SumBaustellenzeit(), 3) * RoundDecimals(p.Menge, 3);
    else
        return false;
    return true;
}

QString TLVProjektDaten::NeueTempPng()
{
    // The folder is made with the first picture, so an output without pictures leaves nothing on
    // the disk.
    if (!m_tempOrdner) {
        m_tempOrdner = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/lvpdf-XXXXXX"));
        if (!m_tempOrdner->isValid())
            throw ELVFormular(QStringLiteral("Kein temporärer Ordner für die Bilder: %1").arg(m_tempOrdner->errorString()));
    }
    // The length of the list serves as running number, so it must only grow while the object
    // lives.
    const QString datei = m_tempOrdner->filePath(
        QStringLiteral("lvpdf_%1_%2.png").arg(QCoreApplication::applicationPid()).arg(TempDateien.size()));
    // Noted before anything is written, so the destructor also removes a file whose saving failed
    // halfway.
    TempDateien.append(datei);
    return datei;
}

void TLVProjektDaten::BildSpeichern(const QImage& bild, QString& datei, double& breite, double& hoehe)
{
    datei = NeueTempPng();
    if (!bild.convertToFormat(QImage::Format_ARGB32).save(datei, "PNG"))
        throw ELVFormular(QStringLiteral("Das Bild konnte nicht gespeichert werden: %1").arg(datei));
    // The size is returned in points, taking the picture at 96 pixels per inch: 800 pixels become
    // 600 points.
    breite = bild.width() * 72.0 / 96.0;
    hoehe = bild.height() * 72.0 / 96.0;
}

// True with datei left untouched means the field is known but has no picture at present, so the
// caller must test the path as well. The logos differ: they return false when there is nothing to
// print. The limits and the returned size are in points.
bool TLVProjektDaten::BildWert(const QString& name, double maxBreite, double maxHoehe, QString& datei, double& breite,
                               double& hoehe)
{
    const qsizetype prozent = name.indexOf(QLatin1Char('%'));
    const QStringView kopf = prozent < 0 ? QStringView(name) : QStringView(name).left(prozent);
    auto ist = [&](const char* s) { return KopfIst(kopf, s); };
    if (ist("#PROJEKTANSICHT")) {
        // Points to pixels, less a margin: a width of 400 points gives 533 - 10 = 523 pixels,
        // which BildSpeichern turns back into 392.25 points, within the limit.
        const int w = int(std::nearbyint(maxBreite * 96 / 72)) - 10;
        const int h = int(std::nearbyint(maxHoehe * 96 / 72)) - 20;
        if (w > 0 && h > 0 && AktuellesProjekt) {
            // A page-wide picture at most, whatever the template asks.
            QImage bild(std::min(w, 4000), std::min(h, 4000), QImage::Format_RGB32);
            bild.fill(Qt::white);
            {
                // The view settings changed below are global and shared with the screen. The end
                // of this block destroys the painter first and the guard last, both before the
                // picture is saved.
                const ViewStateGuard sicht;
                TProjekt& projekt = *AktuellesProjekt;
                projekt.SetSelected(false);
                SichtAlpha = 0;
                SichtBeta = -90;
                SichtGamma = 0;
                ZoomFaktor = 1;
                PanOffset = QPoint();
                Gesprengt = false;
                DetailansichtAktiv = false;
                Zeichenmodus = 0;
                const QRect rechteck(0, 0, bild.width(), bild.height());
                FitViewScale3D(rechteck, &projekt, 1.42);
                projekt.CacheAlpha = -999; // the view is computed afresh for the picture
                QPainterCanvas leinwand(&bild);
                projekt.PaintView(rechteck, leinwand, true, false, nullptr);
            }
            // Set once more after painting, so the next drawing on screen does not reuse what was
            // computed for the picture's view.
            AktuellesProjekt->CacheAlpha = -999;
            BildSpeichern(bild, datei, breite, hoehe);
        }
        return true;
    }
    if (ist("#GRAFIK")) {
        if (Position && Position->Grafik && Position->GrafikAusgeben && !Position->Grafik->IsEmpty()) {
            QImage bild = Position->Grafik->Bild;
            // The picture may so far exist only as its stored bytes; it is decoded into a local
            // image, leaving the position's own untouched. Bytes that cannot be decoded give no
            // picture, and no error.
            if (bild.isNull())
                bild.loadFromData(Position->Grafik->Daten);
            if (!bild.isNull())
                BildSpeichern(bild, datei, breite, hoehe);
        }
        return true;
    }
    const struct {
        const char* Name;
        const QString RAnwender::*Datei;
    } logos[] = {{"#LOGOLEFT", &RAnwender::ausoLogoFilenameLeft},
                 {"#LOGOCENTER", &RAnwender::ausoLogoFilenameCenter},
                 {"#LOGORIGHT", &RAnwender::ausoLogoFilenameRight}};
    for (const auto& l : logos) {
        if (!ist(l.Name))
            continue;
        const TBriefkopf* briefkopf = AktiverBriefkopf();
        // A letterhead with a logo of its own replaces all three of the user's logos, so that none
        // is printed twice.
        if (briefkopf && !briefkopf->Logo.isEmpty())
            return false;
        const QString pfad = UserSettings.*l.Datei;
        // A logo that is switched off, not set or no longer on disk is left out silently; a file
        // that exists but cannot be read as a picture stops the output with a message.
        if (!UserSettings.ausoPrintLogo || pfad.isEmpty() || !QFileInfo(pfad).isFile())
            return false;
        QImage bild;
        if (!bild.load(pfad))
            throw ELVFormular(QStringLiteral("Das Bild %1 konnte nicht gelesen werden.").arg(pfad));
        BildSpeichern(bild, datei, breite, hoehe);
        return true;
    }
    return false;
}

// Splits the info text into introduction and greeting by searching upwards from its end. In
// "Text", blank line, "Mit freundlichen Grüßen", "Name" the introduction is "Text", and the
// greeting is its own line together with the name.
TBriefTeile TeileInfotext(const QString& infotext)
{
    // The greeting stands among the last lines: after it come at most a
    // name and a company.
    constexpr int kZeilenNachGruss = 3;
    QString text = infotext;
    // The pair goes first; replacing the single "\r" before it would turn each Windows line end
    // into two breaks and add blank lines.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList zeilen = text.split(QLatin1Char('\n'));
    int belegtDanach = 0;
    // Only lines with content count, blank ones are passed over. After three such lines the fourth
    // from the end is still tested, so a greeting may have up to three lines below it; one further
    // up belongs to the introduction.
    for (qsizetype i = zeilen.size() - 1; i >= 0 && belegtDanach <= kZeilenNachGruss; --i) {
        if (zeilen[i].trimmed().isEmpty())
            continue;
        if (IstGrusszeile(zeilen[i]))
            return {PascalTrimRight(zeilen.mid(0, i).join(QLatin1Char('\n'))),
                    zeilen.mid(i).join(QLatin1Char('\n')).trimmed()};
        ++belegtDanach;
    }
    // Without a greeting the whole text is the introduction and a standard greeting is supplied,
    // so the greeting is never empty, not even for an empty info text.
    return {PascalTrimRight(text), QStringLiteral("Mit freundlichen Grüßen")};
}
