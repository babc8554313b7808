/*
 * Turns an RTF template into a tree of bands, rows, cells, paragraphs and runs, and merges data
 * into that tree. LeseRtf lets an RtfLeser build the tree in a template aside and takes it over
 * once reading has succeeded. TMischer::Mischen then walks the tree, repeats data bands per
 * record, copies each paragraph or row and fills the copy's fields from TLVDaten or from
 * expressions worked out by TLVRechner. The result holds body, page heads and foot as separate
 * lists. Bounds from lvgrenzen limit input size, nesting and output; passing one ends in
 * ELVVorlage while reading and ELVFormular while merging.
 */
#include "lv/LVPdf.h"

#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "foundation/Win1252.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <cmath>

using namespace lvgrenzen;

// --- nodes ----------------------------------------------------------------------

std::unique_ptr<TLVKnoten> TLVAbsatz::Kopie() const
{
    return std::make_unique<TLVAbsatz>(*this);
}

// The paragraphs are held by unique_ptr, so the copy is made member by member. A new member of the
// cell has to be added here, or merged rows lose it.
std::unique_ptr<TLVZelle> TLVZelle::Kopie() const
{
    auto z = std::make_unique<TLVZelle>();
    z->RahmenOben = RahmenOben;
    z->RahmenUnten = RahmenUnten;
    z->RahmenLinks = RahmenLinks;
    z->RahmenRechts = RahmenRechts;
    z->RechterRand = RechterRand;
    for (const auto& a : Absaetze)
        z->Absaetze.push_back(std::make_unique<TLVAbsatz>(*a));
    return z;
}

// A deep copy: the mixer fills fields in the copy, and the template's own row must keep its fields
// for the next record.
std::unique_ptr<TLVKnoten> TLVZeile::Kopie() const
{
    auto z = std::make_unique<TLVZeile>();
    z->LinkerRand = LinkerRand;
    for (const auto& c : Zellen)
        z->Zellen.push_back(c->Kopie());
    return z;
}

// MischeKnoten resolves bands before it copies anything, and row definitions hold cells only, so
// no path here reaches this.
std::unique_ptr<TLVKnoten> TLVBand::Kopie() const
{
    throw EInvalidOperation(QStringLiteral("TLVBand.Kopie wird nicht gebraucht"));
}

// Visits a paragraph itself or the paragraphs of a row in cell order. A band matches neither case
// and is passed by without a call.
void FuerJedenAbsatz(TLVKnoten& knoten, const std::function<void(TLVAbsatz&)>& tue)
{
    if (auto* absatz = dynamic_cast<TLVAbsatz*>(&knoten)) {
        tue(*absatz);
    } else if (auto* zeile = dynamic_cast<TLVZeile*>(&knoten)) {
        for (auto& zelle : zeile->Zellen)
            for (auto& a : zelle->Absaetze)
                tue(*a);
    }
}

// For a row one flagged paragraph in one cell is enough, since the row is treated as a whole.
bool BleibtBeiNaechstem(const TLVKnoten& knoten)
{
    if (const auto* absatz = dynamic_cast<const TLVAbsatz*>(&knoten))
        return absatz->MitNaechstem;
    if (const auto* zeile = dynamic_cast<const TLVZeile*>(&knoten))
        for (const auto& zelle : zeile->Zellen)
            for (const auto& a : zelle->Absaetze)
                if (a->MitNaechstem)
                    return true;
    return false;
}

// The root is of kind 0 but is not repeated like a data band, because Mischen goes straight to its
// children. It is also the bottom of the reader's band stack.
TLVVorlage::TLVVorlage() : Wurzel(std::make_unique<TLVBand>())
{
    Wurzel->Art = 0;
}

void TLVVorlage::LadeAusDatei(const QString& dateiname)
{
    QFile f(dateiname);
    if (!f.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Datei %1 kann nicht geöffnet werden. %2").arg(dateiname, f.errorString()));
    if (f.size() > kMaxVorlageBytes)
        throw ELVVorlage(QStringLiteral("Die Vorlage ist beschädigt oder zu groß: %1")
                             .arg(QStringLiteral("mehr als %1 Bytes").arg(kMaxVorlageBytes)));
    // Reads one byte more than allowed, so that a file which gives more than its size() said is
    // still refused by the check in LeseRtf.
    const QByteArray bytes = f.read(kMaxVorlageBytes + 1);
    LeseRtf(bytes);
}

// --- the RTF reader -----------------------------------------------------------------

namespace {

[[noreturn]] void Defekt(const QString& grund)
{
    throw ELVVorlage(QStringLiteral("Die Vorlage ist beschädigt oder zu groß: %1").arg(grund));
}

bool IstBuchstabe(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Returns -1 for anything that is no hexadecimal digit, which callers test before they combine two
// digits.
int HexWert(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Pairs of hexadecimal digits as Windows-1252 bytes; an invalid pair is a
// blank, an odd last digit is dropped.
QString HexText(const QString& hex)
{
    QByteArray bytes;
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        // Characters from 128 up become 0 before the cast to char. Otherwise U+0141 would be cut
        // to 0x41 and read as the digit A.
        const int a = HexWert(char(hex[i].unicode() < 128 ? hex[i].unicode() : 0));
        const int b = HexWert(char(hex[i + 1].unicode() < 128 ? hex[i + 1].unicode() : 0));
        bytes.append(a < 0 || b < 0 ? ' ' : char(a * 16 + b));
    }
    return FromWin1252(bytes);
}

// Bytes below 0x80 are ASCII; the rest go through Windows-1252, where 0x80 is the euro sign.
char32_t ZeichenAusByte(unsigned char b)
{
    return b < 0x80 ? char32_t(b) : char32_t(Win1252CharOf(b));
}

// Searches the raw text before the real reading starts, because RtfLeser skips the colour table as
// a destination. Colours are packed as red, green, blue: "{\colortbl;\red255\green0\blue0;}" gives
// entry 0 as 0 and entry 1 as 255 * 65536 = 16711680. The empty entry has to stay, since \cbpat
// counts it.
std::vector<qint32> LeseFarbtabelle(const QByteArray& text)
{
    std::vector<qint32> farben;
    const qsizetype start = text.indexOf("{\\colortbl");
    if (start < 0)
        return farben;
    const qsizetype von = start + 10;
    qsizetype bis = text.indexOf('}', von);
    if (bis < 0)
        bis = text.size();
    const QByteArray tabelle = text.mid(von, bis - von);
    const QList<QByteArray> eintraege = tabelle.split(';');
    auto anteil = [](const QByteArray& e, const char* wort) {
        const qsizetype p = e.indexOf(wort);
        if (p < 0)
            return 0;
        int v = 0;
        // Capped at 255 after each digit, so a long row of digits can neither overflow nor spill
        // into the next colour part.
        for (qsizetype i = p + qsizetype(qstrlen(wort)); i < e.size() && e[i] >= '0' && e[i] <= '9'; ++i)
            v = std::min(255, v * 10 + (e[i] - '0'));
        return v;
    };
    for (qsizetype i = 0; i + 1 < eintraege.size(); ++i) // text after the last ';' is no entry
        farben.push_back(anteil(eintraege[i], "\\red") * 65536 + anteil(eintraege[i], "\\green") * 256 +
                         anteil(eintraege[i], "\\blue"));
    return farben;
}

// Reads the text once from front to back. Character formatting follows the RTF groups by a stack;
// paragraphs, rows and bands are built in the members below and hung into the tree when their end
// is reached. The text is held by reference and must outlive the reader.
class RtfLeser {
public:
    RtfLeser(TLVVorlage& vorlage, const QByteArray& text)
        : m_v(vorlage), m_text(text), m_farben(LeseFarbtabelle(text))
    {
        m_baender.push_back(vorlage.Wurzel.get());
    }

    void Lies();

private:
    // Pushed at "{" and restored at "}", so formatting, skipping and mode end with the group that
    // set them. 24 half points are the 12 points RTF starts with.
    struct Zeichenzustand {
        int HalbPunkte = 24;
        bool Fett = false, Kursiv = false, Unterstrichen = false;
        bool Ueberspringen = false;
        int Modus = 0; // 0 text, 1 field instruction, 2 band parameters
    };
    // Not part of the group stack: these settings last beyond a "}" until \pard resets them.
    struct Absatzzustand {
        int Ausrichtung = 0;
        int Li = 0, Fi = 0, Ri = 0, Sb = 0, Sa = 0;
        std::vector<int> Tabs;
        bool InTabelle = false;
        // Index into m_farben, -1 for none. It takes effect only together with a Schattierung
        // above 0.
        int Hintergrund = -1;
        int Schattierung = 0;
        bool MitNaechstem = false;
    };

    void Steuerwort(const QByteArray& wort, bool hatParameter, int parameter);
    void Befehl(const QByteArray& wort, bool hatParameter, int parameter);
    void Zeichen(char32_t cp, bool ausEscape, char roh);
    void TextAnfuegen(char32_t cp);
    TLVAbsatz& Absatz();
    void AbsatzEnde(bool zellEnde);
    void ZeilenEnde();
    void FeldEnde();
    void BandStart();
    void BandEnde();
    void SchliesseBand();
    // Called for each band, row, cell, paragraph and run added, so that a small text cannot grow a
    // tree without bound.
    void Knoten()
    {
        if (++m_knoten > kMaxKnoten)
            Defekt(QStringLiteral("mehr als %1 Absätze, Läufe und Zellen").arg(kMaxKnoten));
    }
    TLVBand& Band() { return *m_baender.back(); }
    // Skips `anzahl` characters after \u: an escape \'hh counts as one, as
    // does any other backslash pair.
    void UeberspringeErsatz(int anzahl);

    TLVVorlage& m_v;
    const QByteArray& m_text;
    qsizetype m_pos = 0;
    std::vector<qint32> m_farben;

    Zeichenzustand m_z;
    std::vector<Zeichenzustand> m_gruppen;
    Absatzzustand m_a;
    // The row as \trowd and \cellx describe it. It is copied for each row that is filled, so
    // following rows without a definition of their own reuse it.
    std::unique_ptr<TLVZeile> m_zeilenDef;
    std::unique_ptr<TLVZeile> m_zeile;
    int m_zellIndex = 0;
    bool m_rahmen[4] = {false, false, false, false}; // top, bottom, left, right
    // The side named by the last \clbrdr word, as an index into m_rahmen; -1 while none is open.
    int m_seite = -1;
    // Number of groups open outside the field's group, -1 outside a field. For a field in the
    // outermost group it is 0, and the "}" met with one group open ends the field.
    int m_feldEbene = -1;
    QString m_feldBefehl;
    QByteArray m_bandParameter;
    int m_ersatzAnzahl = 1;
    // The open bands from the root to the innermost. The pointers do not own; the bands belong to
    // the Kinder of the one before.
    std::vector<TLVBand*> m_baender;
    // Set by \* and used up by the next control word; a brace clears it too.
    bool m_ziel = false;
    // Set by a band marker, so that AbsatzEnde can leave out the empty paragraph in which the
    // marker stood.
    bool m_nachMarke = false;
    std::unique_ptr<TLVAbsatz> m_absatz;
    int m_knoten = 0;
};

void RtfLeser::Lies()
{
    const qsizetype n = m_text.size();
    while (m_pos < n) {
        const char c = m_text[m_pos];
        // Line breaks in the source are no text in RTF; paragraphs end with \par.
        if (c == '\n' || c == '\r') {
            ++m_pos;
        } else if (c == '{') {
            ++m_pos;
            m_ziel = false;
            if (int(m_gruppen.size()) >= kMaxGruppenTiefe)
                Defekt(QStringLiteral("mehr als %1 geschachtelte Gruppen").arg(kMaxGruppenTiefe));
            m_gruppen.push_back(m_z);
        } else if (c == '}') {
            ++m_pos;
            m_ziel = false;
            // A closing brace without an open group is ignored rather than taken as damage.
            if (m_gruppen.empty())
                continue;
            if (m_feldEbene >= 0 && int(m_gruppen.size()) == m_feldEbene + 1) {
                FeldEnde();
            } else {
                m_z = m_gruppen.back();
                m_gruppen.pop_back();
            }
        } else if (c == '\\') {
            if (m_pos + 1 >= n)
                break;
            const char d = m_text[m_pos + 1];
            if (IstBuchstabe(d)) {
                qsizetype p = m_pos + 1;
                while (p < n && IstBuchstabe(m_text[p]))
                    ++p;
                const QByteArray wort = m_text.mid(m_pos + 1, p - m_pos - 1);
                bool negativ = false, hatParameter = false;
                qint64 wert = 0;
                // A minus belongs to the word only if a digit follows: \li-360 has the parameter
                // -360, while in "\b-x" the minus is text.
                if (p + 1 < n && m_text[p] == '-' && m_text[p + 1] >= '0' && m_text[p + 1] <= '9') {
                    negativ = true;
                    ++p;
                }
                while (p < n && m_text[p] >= '0' && m_text[p] <= '9') {
                    hatParameter = true;
                    // Capped digit by digit, so the 64-bit value cannot overflow however many
                    // digits follow.
                    wert = std::min<qint64>(wert * 10 + (m_text[p] - '0'), 1000000000);
                    ++p;
                }
                // A single blank after a control word ends the word and is not text; a second
                // blank would be.
                if (p < n && m_text[p] == ' ')
                    ++p;
                m_pos = p;
                const int parameter = int(std::clamp<qint64>(negativ ? -wert : wert, -kMaxParameter, kMaxParameter));
                // \u keeps its full range to reach the negative code points.
                const int uParameter = int(negativ ? -std::min<qint64>(wert, 65536) : std::min<qint64>(wert, 65535));
                Steuerwort(wort, hatParameter, wort == "u" ? uParameter : parameter);
            } else {
                m_pos += 2;
                if (d == '*') {
                    m_ziel = true;
                } else if (d == '\'') {
                    // Stays a blank if the two digits are missing or invalid; the position moves
                    // on by two characters in either case.
                    int b = 32;
                    if (m_pos + 1 < n) {
                        const int h = HexWert(m_text[m_pos]), l = HexWert(m_text[m_pos + 1]);
                        if (h >= 0 && l >= 0)
                            b = h * 16 + l;
                    }
                    m_pos = std::min(n, m_pos + 2);
                    Zeichen(ZeichenAusByte((unsigned char)b), true, char(b));
                } else if (d == '\\' || d == '{' || d == '}') {
                    Zeichen(char32_t(d), true, d);
                } else if (d == '~') {
                    Zeichen(0xA0, true, ' ');
                } else if (d == '_') {
                    Zeichen('-', true, '-');
                }
            }
        } else {
            ++m_pos;
            Zeichen(ZeichenAusByte((unsigned char)c), false, c);
        }
    }
    // Text after the last \par still makes a paragraph. It is closed before the row, since it may
    // belong to a cell of the row that is still open.
    if (m_absatz)
        AbsatzEnde(false);
    ZeilenEnde();
}

// Sends a character to where the current mode wants it: the field instruction, the band parameters
// or the text. Text inside a field that is no instruction, such as its stored result, is dropped.
void RtfLeser::Zeichen(char32_t cp, bool ausEscape, char roh)
{
    if (m_z.Modus == 1) {
        m_feldBefehl += QString::fromUcs4(&cp, 1);
    } else if (m_z.Modus == 2) {
        // Escaped characters are left out and the length is bounded; BandStart splits what is
        // collected here.
        if (!ausEscape && m_bandParameter.size() < 4096)
            m_bandParameter.append(roh);
    } else if (!m_z.Ueberspringen && m_feldEbene < 0) {
        TextAnfuegen(cp);
    }
}

void RtfLeser::Steuerwort(const QByteArray& wort, bool hatParameter, int parameter)
{
    // Taken and cleared at once, so \* applies to one word only.
    const bool ziel = m_ziel;
    m_ziel = false;
    if (wort == "field") {
        m_feldEbene = int(m_gruppen.size()) - 1;
        m_feldBefehl.clear();
        return;
    }
    // Handled before the test for destinations, so "{\*\fldinst" is read as an instruction instead
    // of being skipped.
    if (wort == "fldinst") {
        m_z.Modus = 1;
        m_z.Ueberspringen = true;
        return;
    }
    if (wort == "wpmergepar") {
        m_z.Modus = 2;
        m_z.Ueberspringen = true;
        m_bandParameter.clear();
        return;
    }
    static const char* const ziele[] = {"fonttbl", "colortbl", "stylesheet", "info", "fldrslt", "pict", "object",
                                        "header", "footer", "headerl", "headerr", "footerl", "footerr"};
    // A word after \* or one from the list makes the rest of its group skipped. The flag lives in
    // the character state, so the closing brace ends it.
    bool istZiel = ziel;
    for (const char* z : ziele)
        istZiel = istZiel || wort == z;
    if (istZiel && m_z.Modus == 0)
        m_z.Ueberspringen = true;
    // The band markers work even inside a skipped group, since templates may write them as
    // "{\*\wpmergestart}". All other words are ignored there.
    if (wort == "wpmergestart" || wort == "wpmergeend" || (!istZiel && !m_z.Ueberspringen))
        Befehl(wort, hatParameter, parameter);
}

void RtfLeser::Befehl(const QByteArray& w, bool hatParameter, int p)
{
    // A switch is on without a parameter or with one other than 0: \b and \b1 turn bold on, \b0
    // turns it off.
    auto an = [&] { return !(hatParameter && p == 0); };
    if (w == "par") {
        AbsatzEnde(false);
    } else if (w == "cell") {
        AbsatzEnde(true);
    } else if (w == "row") {
        ZeilenEnde();
    } else if (w == "pard") {
        m_a = Absatzzustand();
    } else if (w == "plain") {
        m_z.HalbPunkte = 24;
        m_z.Fett = m_z.Kursiv = m_z.Unterstrichen = false;
    } else if (w == "intbl") {
        m_a.InTabelle = true;
    } else if (w == "ql" || w == "qr" || w == "qc" || w == "qj") {
        m_a.Ausrichtung = w == "ql" ? 0 : w == "qr" ? 1 : w == "qc" ? 2 : 3;
    } else if (w == "li") {
        m_a.Li = p;
    } else if (w == "fi") {
        m_a.Fi = p;
    } else if (w == "ri") {
        m_a.Ri = p;
    } else if (w == "sb") {
        m_a.Sb = p;
    } else if (w == "sa") {
        m_a.Sa = p;
    } else if (w == "keepn") {
        m_a.MitNaechstem = an();
    } else if (w == "tx") {
        if (int(m_a.Tabs.size()) < kMaxTabulatoren)
            m_a.Tabs.push_back(p);
    } else if (w == "fs") {
        m_z.HalbPunkte = std::clamp(p, 1, 2000);
    } else if (w == "b") {
        m_z.Fett = an();
    } else if (w == "i") {
        m_z.Kursiv = an();
    } else if (w == "ul") {
        m_z.Unterstrichen = an();
    } else if (w == "ulnone") {
        m_z.Unterstrichen = false;
    } else if (w == "tab") {
        TextAnfuegen(9);
    } else if (w == "line") {
        TextAnfuegen(10);
    } else if (w == "trowd") {
        m_zeilenDef = std::make_unique<TLVZeile>();
        m_rahmen[0] = m_rahmen[1] = m_rahmen[2] = m_rahmen[3] = false;
    } else if (w == "trleft") {
        if (m_zeilenDef)
            m_zeilenDef->LinkerRand = p;
    } else if (w == "clbrdrt" || w == "clbrdrb" || w == "clbrdrl" || w == "clbrdrr") {
        m_seite = w == "clbrdrt" ? 0 : w == "clbrdrb" ? 1 : w == "clbrdrl" ? 2 : 3;
    } else if (w == "brdrs" || w == "brdrnone") {
        if (m_seite >= 0)
            m_rahmen[m_seite] = w == "brdrs";
    } else if (w == "cellx") {
        // A \cellx without \trowd starts a definition itself. Cells beyond kMaxZellen are left out
        // of it.
        if (!m_zeilenDef)
            m_zeilenDef = std::make_unique<TLVZeile>();
        if (int(m_zeilenDef->Zellen.size()) < kMaxZellen) {
            Knoten();
            auto z = std::make_unique<TLVZelle>();
            z->RechterRand = p;
            z->RahmenOben = m_rahmen[0];
            z->RahmenUnten = m_rahmen[1];
            z->RahmenLinks = m_rahmen[2];
            z->RahmenRechts = m_rahmen[3];
            m_zeilenDef->Zellen.push_back(std::move(z));
        }
        // Borders belong to the cell just closed by \cellx, so the next one starts without any.
        m_rahmen[0] = m_rahmen[1] = m_rahmen[2] = m_rahmen[3] = false;
        m_seite = -1;
    } else if (w == "paperw") {
        m_v.Papierbreite = p;
    } else if (w == "paperh") {
        m_v.Papierhoehe = p;
    } else if (w == "margl") {
        m_v.RandLinks = p;
    } else if (w == "margr") {
        m_v.RandRechts = p;
    } else if (w == "margt") {
        m_v.RandOben = p;
    } else if (w == "margb") {
        m_v.RandUnten = p;
    } else if (w == "deftab") {
        m_v.Tabweite = p;
    } else if (w == "headery") {
        m_v.Kopfabstand = p;
    } else if (w == "footery") {
        m_v.Fussabstand = p;
    } else if (w == "cbpat") {
        m_a.Hintergrund = p;
    } else if (w == "shading") {
        m_a.Schattierung = p;
    } else if (w == "wpmergestart") {
        BandStart();
        m_nachMarke = true;
    } else if (w == "wpmergeend") {
        BandEnde();
        m_nachMarke = true;
    } else if (w == "uc") {
        m_ersatzAnzahl = std::clamp(p, 0, 16);
    } else if (w == "u") {
        int cp = p < 0 ? p + 65536 : p;
        if (cp >= 0xD800 && cp <= 0xDFFF)
            cp = 0xFFFD; // a lone surrogate is no character
        if (m_feldEbene < 0)
            TextAnfuegen(char32_t(cp));
        // The replacement is skipped inside a field too, where the character itself is not added.
        UeberspringeErsatz(m_ersatzAnzahl);
    }
}

void RtfLeser::UeberspringeErsatz(int anzahl)
{
    const qsizetype n = m_text.size();
    for (int k = 0; k < anzahl && m_pos < n; ++k) {
        if (m_text[m_pos] == '\\' && m_pos + 1 < n && m_text[m_pos + 1] == '\'')
            m_pos += 4;
        else if (m_text[m_pos] == '\\')
            m_pos += 2;
        else
            m_pos += 1;
    }
    // The jumps of two and four may pass the end of a text that was cut off.
    m_pos = std::min(m_pos, n);
}

// Makes the paragraph when its first content arrives, or at its end if it stays empty, with the
// formatting valid at that moment. A \qc after the first character therefore acts on the next
// paragraph.
TLVAbsatz& RtfLeser::Absatz()
{
    if (!m_absatz) {
        Knoten();
        m_absatz = std::make_unique<TLVAbsatz>();
        TLVAbsatz& a = *m_absatz;
        a.Ausrichtung = m_a.Ausrichtung;
        a.EinzugLinks = m_a.Li;
        a.EinzugErsteZeile = m_a.Fi;
        a.EinzugRechts = m_a.Ri;
        a.AbstandVor = m_a.Sb;
        a.AbstandNach = m_a.Sa;
        a.Tabulatoren = m_a.Tabs;
        a.MitNaechstem = m_a.MitNaechstem;
        // The colour index comes from the template and is checked against the table before use.
        if (m_a.Schattierung > 0 && m_a.Hintergrund >= 0 && m_a.Hintergrund < int(m_farben.size()))
            a.Hintergrundfarbe = m_farben[size_t(m_a.Hintergrund)];
    }
    return *m_absatz;
}

// Adds the character to the last run if its formatting is the same, otherwise starts a new run.
// This keeps the number of nodes near the number of format changes rather than of characters. A
// field run is not extended.
void RtfLeser::TextAnfuegen(char32_t cp)
{
    if (m_z.Ueberspringen)
        return;
    TLVAbsatz& a = Absatz();
    // Half points become whole points by integer division, so \fs21 gives 10.
    const int groesse = m_z.HalbPunkte / 2;
    if (!a.Laeufe.empty()) {
        TLVLauf& l = a.Laeufe.back();
        if (!l.IstFeld && l.Groesse == groesse && l.Fett == m_z.Fett && l.Kursiv == m_z.Kursiv &&
            l.Unterstrichen == m_z.Unterstrichen) {
            l.Text += QString::fromUcs4(&cp, 1);
            return;
        }
    }
    Knoten();
    TLVLauf l;
    l.Text = QString::fromUcs4(&cp, 1);
    l.Groesse = groesse;
    l.Fett = m_z.Fett;
    l.Kursiv = m_z.Kursiv;
    l.Unterstrichen = m_z.Unterstrichen;
    a.Laeufe.push_back(std::move(l));
}

void RtfLeser::FeldEnde()
{
    // The field's group is closed first, so the field takes the formatting of the text around it,
    // and the test below sees whether that text is skipped.
    m_z = m_gruppen.back();
    m_gruppen.pop_back();
    m_feldEbene = -1;
    QString befehl = m_feldBefehl.trimmed();
    m_feldBefehl.clear();
    QString name = befehl;
    // The prefix with its blank is 11 characters long: "MERGEFIELD Kunde.Name" leaves
    // "Kunde.Name". Without it the whole instruction is the name, as with PAGE.
    if (befehl.left(11).toUpper() == QLatin1String("MERGEFIELD "))
        name = befehl.mid(11).trimmed();
    if (name.isEmpty() || m_z.Ueberspringen || m_z.Modus != 0)
        return;
    Knoten();
    TLVLauf l;
    l.Text = name;
    l.IstFeld = true;
    l.Groesse = m_z.HalbPunkte / 2;
    l.Fett = m_z.Fett;
    l.Kursiv = m_z.Kursiv;
    l.Unterstrichen = m_z.Unterstrichen;
    Absatz().Laeufe.push_back(std::move(l));
}

// Closes the current paragraph and hangs it into the current cell or, outside a table, into the
// open band. Whether it belongs to a table is decided here from m_a, not when the paragraph was
// begun.
void RtfLeser::AbsatzEnde(bool zellEnde)
{
    // The line holding just a band marker leaves no empty paragraph behind. Text on the same line
    // keeps its paragraph.
    if (m_nachMarke) {
        m_nachMarke = false;
        if (!m_absatz || m_absatz->Laeufe.empty()) {
            m_absatz.reset();
            return;
        }
    }
    // Absatz() makes the paragraph if nothing was written into it, so blank lines survive. The
    // size is kept on the paragraph because such a line has no run to carry it.
    Absatz().Schriftgroesse = m_z.HalbPunkte / 2;
    std::unique_ptr<TLVAbsatz> a = std::move(m_absatz);
    if (zellEnde || m_a.InTabelle) {
        if (!m_zeile) {
            m_zeile = m_zeilenDef ? std::unique_ptr<TLVZeile>(static_cast<TLVZeile*>(m_zeilenDef->Kopie().release()))
                                  : std::make_unique<TLVZeile>();
            // The copied cells did not pass through Knoten(), so they are added in one sum; the
            // call after it counts the row and checks the bound.
            m_knoten += int(m_zeile->Zellen.size());
            Knoten();
            m_zellIndex = 0;
        }
        // Cells beyond the bound go into the last one.
        const int index = std::min(m_zellIndex, kMaxZellen - 1);
        // More \cell words than the definition has cells add plain cells, so their text is not
        // lost.
        while (int(m_zeile->Zellen.size()) <= index) {
            Knoten();
            m_zeile->Zellen.push_back(std::make_unique<TLVZelle>());
        }
        m_zeile->Zellen[size_t(index)]->Absaetze.push_back(std::move(a));
        if (zellEnde)
            m_zellIndex = std::min(m_zellIndex + 1, kMaxZellen);
    } else {
        Band().Kinder.push_back(std::move(a));
    }
}

void RtfLeser::ZeilenEnde()
{
    if (m_zeile)
        Band().Kinder.push_back(std::move(m_zeile));
    m_zeile.reset();
    m_zellIndex = 0;
}

// Takes the parameters collected before the marker, split at ";": 0 is the kind, 2 the sub-kind, 6
// the list, 7 and 8 the calculations. The last three are hexadecimal, so a ";" inside a
// calculation does not split them. From "0;;;;;;4142" come kind 0, sub-kind 0 and the list "AB".
void RtfLeser::BandStart()
{
    const QList<QByteArray> teile = m_bandParameter.split(';');
    auto item = [&](int i) { return i < teile.size() ? QString::fromLatin1(teile[i]) : QString(); };
    auto zahl = [&](int i, int standard) {
        bool ok = false;
        const int v = item(i).trimmed().toInt(&ok);
        return ok ? v : standard;
    };
    auto band = std::make_unique<TLVBand>();
    // A missing or unreadable kind becomes 2, which MischeKnoten merges in place without
    // repeating.
    band->Art = zahl(0, 2);
    band->Unterart = zahl(2, 0);
    // Upper case for ASCII letters only.
    QString liste = HexText(item(6));
    for (QChar& ch : liste)
        if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
            ch = QChar(ch.unicode() - 32);
    band->Liste = liste;
    band->RechnungVorher = HexText(item(7));
    band->RechnungNachher = HexText(item(8));
    // A band of a kind other than 0 ends where the next band starts. So it is the top of the stack
    // whenever it is open, and bands nest in data bands only.
    if (m_baender.size() > 1 && Band().Art != 0)
        SchliesseBand();
    if (int(m_baender.size()) > kMaxBandTiefe)
        Defekt(QStringLiteral("mehr als %1 geschachtelte Bereiche").arg(kMaxBandTiefe));
    Knoten();
    // The plain pointer is taken before the band moves into the tree; the object itself stays
    // where it is, so the stack entry remains valid.
    TLVBand* neu = band.get();
    Band().Kinder.push_back(std::move(band));
    m_baender.push_back(neu);
}

// An end marker closes a data band together with the other band still open in it: from root, 0, 3
// both 3 and 0 go. With root and 3 alone, the second call finds the root and does nothing.
void RtfLeser::BandEnde()
{
    if (m_baender.size() > 1 && Band().Art != 0)
        SchliesseBand();
    SchliesseBand();
}

// The root stays on the stack, so surplus end markers are ignored and Band() has something to
// return.
void RtfLeser::SchliesseBand()
{
    if (m_baender.size() > 1)
        m_baender.pop_back();
}

} // namespace

namespace {

// Used in both directions by LeseRtf. A page measure missing from this list would be lost after
// reading.
void KopiereMasse(const TLVVorlage& von, TLVVorlage& nach)
{
    nach.Papierbreite = von.Papierbreite;
    nach.Papierhoehe = von.Papierhoehe;
    nach.RandLinks = von.RandLinks;
    nach.RandRechts = von.RandRechts;
    nach.RandOben = von.RandOben;
    nach.RandUnten = von.RandUnten;
    nach.Kopfabstand = von.Kopfabstand;
    nach.Fussabstand = von.Fussabstand;
    nach.Tabweite = von.Tabweite;
}

} // namespace

void TLVVorlage::LeseRtf(const QByteArray& text)
{
    if (text.size() > kMaxVorlageBytes)
        Defekt(QStringLiteral("mehr als %1 Bytes").arg(kMaxVorlageBytes));
    // Read into a template aside, so a failed read leaves this one as it was.
    TLVVorlage neu;
    // The reader starts from the present measures, so one the text does not set keeps its value.
    KopiereMasse(*this, neu);
    RtfLeser(neu, text).Lies();
    // The new content is appended to what the template already holds; reading twice gives both
    // texts one after the other.
    for (auto& k : neu.Wurzel->Kinder)
        Wurzel->Kinder.push_back(std::move(k));
    KopiereMasse(neu, *this);
}

// --- merge ----------------------------------------------------------------------------

bool TLVDaten::BildWert(const QString&, double, double, QString& datei, double& breite, double& hoehe)
{
    // The default knows no pictures, so FuelleFelder goes on and treats the name as a text field.
    datei.clear();
    breite = 0;
    hoehe = 0;
    return false;
}

namespace {

// Recursive descent over one expression; nesting deeper than this reads as
// the end of the text, so a template cannot exhaust the stack.
constexpr int kMaxAusdruckTiefe = 200;

// Works out sums, products, brackets and signs with the usual precedence: "2+3*4" gives 14.
// Malformed parts count as 0 instead of raising an error, and what follows a complete sum is
// ignored, so "2 3" gives 2. Text and name function are held by reference and must outlive the
// object.
class Ausdruck {
public:
    Ausdruck(const QString& text, const std::function<double(const QString&)>& name) : m_t(text), m_name(name) {}

    // Works from left to right, so "10-4-3" is 3. It is also the entry for each bracket, which is
    // why it counts the depth.
    double Summe()
    {
        if (!Tiefer())
            return 0;
        double v = Produkt();
        for (;;) {
            Leer();
            if (Ist('+')) {
                ++m_p;
                v += Produkt();
            } else if (Ist('-')) {
                ++m_p;
                v -= Produkt();
            } else {
                break;
            }
        }
        --m_tiefe;
        return v;
    }

private:
    // Takes back its own step when the bound is passed, so callers lower m_tiefe only after
    // success. Setting the position to the end makes the callers above stop too.
    bool Tiefer()
    {
        if (++m_tiefe > kMaxAusdruckTiefe) {
            m_p = m_t.size();
            --m_tiefe;
            return false;
        }
        return true;
    }
    bool Ist(char c) const { return m_p < m_t.size() && m_t[m_p] == QLatin1Char(c); }
    void Leer()
    {
        while (m_p < m_t.size() && (m_t[m_p] == QLatin1Char(' ') || m_t[m_p] == QLatin1Char('\t') ||
                                    m_t[m_p] == QLatin1Char('\n') || m_t[m_p] == QLatin1Char('\r')))
            ++m_p;
    }
    double Produkt()
    {
        double v = Faktor();
        for (;;) {
            Leer();
            if (Ist('*')) {
                ++m_p;
                v *= Faktor();
            } else if (Ist('/')) {
                ++m_p;
                const double d = Faktor();
                // Division by zero gives 0 for the product so far, so "5/0+2" is 2 and no infinity
                // reaches the output.
                v = d == 0 ? 0 : v / d;
            } else {
                break;
            }
        }
        return v;
    }
    double Faktor()
    {
        Leer();
        if (m_p >= m_t.size())
            return 0;
        const QChar c = m_t[m_p];
        if (c == QLatin1Char('(')) {
            ++m_p;
            const double v = Summe();
            Leer();
            // A missing closing bracket is accepted.
            if (Ist(')'))
                ++m_p;
            return v;
        }
        if (c == QLatin1Char('-')) {
            ++m_p;
            // Each minus is a further recursive call, so a long chain of them needs the same bound
            // as brackets.
            if (!Tiefer())
                return 0;
            const double v = -Faktor();
            --m_tiefe;
            return v;
        }
        if (c.isDigit() || c == QLatin1Char('.')) {
            const qsizetype von = m_p;
            while (m_p < m_t.size() && ((m_t[m_p] >= QLatin1Char('0') && m_t[m_p] <= QLatin1Char('9')) ||
                                        m_t[m_p] == QLatin1Char('.')))
                ++m_p;
            bool ok = false;
            const double v = m_t.mid(von, m_p - von).toDouble(&ok);
            // A number that cannot be read, such as "1.2.3", counts as 0 as a whole.
            return ok && std::isfinite(v) ? v : 0;
        }
        auto buchstabe = [](QChar ch) {
            return (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) || (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ||
                   ch == QLatin1Char('_');
        };
        if (buchstabe(c)) {
            const qsizetype von = m_p;
            while (m_p < m_t.size() && (buchstabe(m_t[m_p]) || (m_t[m_p] >= QLatin1Char('0') && m_t[m_p] <= QLatin1Char('9')) ||
                                        m_t[m_p] == QLatin1Char('.')))
                ++m_p;
            return m_name(m_t.mid(von, m_p - von));
        }
        // An unknown character is passed over and counts as 0, so reading goes on behind it.
        ++m_p;
        return 0;
    }

    const QString& m_t;
    const std::function<double(const QString&)>& m_name;
    qsizetype m_p = 0;
    int m_tiefe = 0;
};

// The German settings, made once: their month and day names cost more
// than a number.
const TFormatSettings& DeutscheZahlen()
{
    static const TFormatSettings deutsch = TFormatSettings::German();
    return deutsch;
}

// Ignores case for A to Z only; umlauts have to match exactly.
bool AsciiGleich(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    auto klein = [](QChar ch) { return ch >= QLatin1Char('A') && ch <= QLatin1Char('Z') ? QChar(ch.unicode() + 32) : ch; };
    for (qsizetype i = 0; i < a.size(); ++i)
        if (klein(a[i]) != klein(b[i]))
            return false;
    return true;
}

} // namespace

double TLVRechner::Auswerten(const QString& ausdruck)
{
    const std::function<double(const QString&)> name = [this](const QString& n) {
        // The dot decides the source: a name with one, such as "Position.Menge", is asked from the
        // data, any other is a variable of the calculations. Unknown or non-finite values count as
        // 0.
        if (n.contains(QLatin1Char('.'))) {
            double v = 0;
            return m_daten && m_daten->ZahlWert(n, v) && std::isfinite(v) ? v : 0.0;
        }
        return HoleWert(n);
    };
    return Ausdruck(ausdruck, name).Summe();
}

void TLVRechner::SetzeVariable(const QString& name, double wert)
{
    // Kept as text with 15 significant digits, which drops the noise of binary sums: 0.1 + 0.2 is
    // stored as 0.3. The name is lowered here and in HoleWert, so case does not matter.
    m_variablen.insert(name.toLower(), QString::number(wert, 'g', 15));
}

// A variable that was not set gives an empty text, which does not convert and so reads as 0.
double TLVRechner::HoleWert(const QString& name) const
{
    bool ok = false;
    const double v = m_variablen.value(name.toLower()).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

// Runs the assignments in order, each seeing the ones before it: "a := 2; b := a*3" sets b to 6.
// Parts without ":=" are passed over.
void TLVRechner::Berechne(const QString& text)
{
    QString zusammen;
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (QString zeile : t.split(QLatin1Char('\n'))) {
        // Comments are cut line by line before the lines are joined; afterwards a "//" would
        // swallow all that follows.
        const qsizetype k = zeile.indexOf(QLatin1String("//"));
        if (k >= 0)
            zeile.truncate(k);
        zusammen += zeile + QLatin1Char(' ');
    }
    for (const QString& roh : zusammen.split(QLatin1Char(';'))) {
        const QString anweisung = roh.trimmed();
        const qsizetype z = anweisung.indexOf(QLatin1String(":="));
        if (z < 0)
            continue;
        SetzeVariable(anweisung.left(z).trimmed(), Auswerten(anweisung.mid(z + 2)));
    }
}

QString FormatiereWaehrung(double wert, int stellen, int dezimalen)
{
    // Template parameters: kept where doubles can follow them.
    stellen = std::clamp(stellen, 0, 17);
    dezimalen = std::clamp(dezimalen, 0, 15);
    if (!std::isfinite(wert))
        wert = 0;
    if (wert != 0 && stellen > 0) {
        // Rounds to "stellen" significant digits first. For 1234.567 and 6 digits d is 3 + 1 - 6 =
        // -2 and f is 0.01, so the value becomes 1234.57. The tests on f and r keep the value as
        // it is where the power underflows or overflows.
        const int d = int(std::floor(std::log10(std::abs(wert)))) + 1 - stellen;
        const double f = std::pow(10.0, d);
        if (f > 0 && std::isfinite(f)) {
            const double r = std::nearbyint(wert / f) * f;
            if (std::isfinite(r))
                wert = r;
        }
    }
    // Money is rounded half away from zero, whatever the binary value.
    if (dezimalen <= 9)
        wert = RundeKaufmaennisch(wert, dezimalen);
    // The "n" form groups thousands the German way, so 1234.57 prints as "1.234,57 €".
    return Format(QStringLiteral("%.") + QString::number(dezimalen) + QLatin1Char('n'), {wert}, DeutscheZahlen()) +
           QStringLiteral(" \u20AC");
}

QString FormatiereZahl(double wert, const QString& format)
{
    static const QRegularExpression festes(QStringLiteral("^%(?:\\.(\\d{1,2}))?[fFnN]$"));
    const QRegularExpressionMatch m = festes.match(format.trimmed());
    // Only the number of decimals is taken from the format: "%.3f" gives 3, while "%f" and
    // anything that does not match give 2. The output has grouped thousands even for "f".
    const int dezimalen = m.hasMatch() && m.capturedLength(1) > 0 ? m.captured(1).toInt() : 2;
    if (!std::isfinite(wert))
        wert = 0;
    // A printed figure rounds half away from zero, as the LV's money does.
    if (dezimalen <= 9)
        wert = RundeKaufmaennisch(wert, dezimalen);
    return Format(QStringLiteral("%.") + QString::number(std::min(dezimalen, 18)) + QLatin1Char('n'), {wert},
                  DeutscheZahlen());
}

// Compares the part before the "%", so "Menge%.3f" fits the key "Menge".
bool FeldnamePasst(const QString& name, const QString& schluessel)
{
    const qsizetype p = name.indexOf(QLatin1Char('%'));
    return AsciiGleich(p < 0 ? name : name.left(p), schluessel);
}

// Cuts by the length of the key, so the name must have passed FeldnamePasst before. "Menge%.3f"
// gives "%.3f"; plain "Menge" gives the standard.
QString FeldFormat(const QString& name, const QString& schluessel, const QString& standard)
{
    const QString rest = name.mid(schluessel.size());
    return rest.isEmpty() ? standard : rest;
}

namespace {

// The deepest nesting of data bands in the band, itself not counted.
int Datenbandtiefe(const TLVBand& band)
{
    int tiefste = 0;
    // Bands of other kinds are looked into but add no level, as they do not multiply the output.
    for (const auto& k : band.Kinder)
        if (const auto* innen = dynamic_cast<const TLVBand*>(k.get()))
            tiefste = std::max(tiefste, Datenbandtiefe(*innen) + (innen->Art == 0 ? 1 : 0));
    return tiefste;
}

} // namespace

std::unique_ptr<TLVErgebnis> TMischer::Mischen(const TLVVorlage& vorlage, TLVDaten& daten)
{
    // Checked before any data is asked for, since each level of data bands multiplies the records
    // of the one around it.
    if (Datenbandtiefe(*vorlage.Wurzel) > lvgrenzen::kMaxDatenbandTiefe)
        throw ELVFormular(QStringLiteral("Das Formular schachtelt zu viele Datenbereiche: mehr als %1 ineinander")
                              .arg(lvgrenzen::kMaxDatenbandTiefe));
    m_daten = &daten;
    // A new calculator for each merge, so variables of an earlier one do not carry over; the
    // counters below start anew for the same reason.
    m_rechner = std::make_unique<TLVRechner>(&daten);
    m_ergebnis = std::make_unique<TLVErgebnis>();
    m_knoten = 0;
    m_datensaetze = 0;
    m_zeichen = 0;
    // The template measures in twentieths of a point, so a width of 11906 with margins of 1134
    // each leaves 9638 / 20 = 481.9 points.
    m_textbreite = (vorlage.Papierbreite - vorlage.RandLinks - vorlage.RandRechts) / 20.0;
    m_texthoehe =
        (vorlage.Papierhoehe - vorlage.RandOben - vorlage.RandUnten - vorlage.Kopfabstand - vorlage.Fussabstand) / 20.0;
    MischeKinder(*vorlage.Wurzel, m_ergebnis->Rumpf);
    TLVKnotenListe& erste = m_ergebnis->KopfErsteSeite;
    // The first page's head is printed as the start of the body. Its list is emptied afterwards so
    // that it does not appear twice.
    m_ergebnis->Rumpf.insert(m_ergebnis->Rumpf.begin(), std::make_move_iterator(erste.begin()),
                             std::make_move_iterator(erste.end()));
    erste.clear();
    return std::move(m_ergebnis);
}

// The bound grows with the records read so far, so a long LV is allowed while a form that grows
// without data is stopped. ZaehleDatensatz therefore has to run before the record's content is
// merged.
void TMischer::Zaehle(int anzahl)
{
    m_knoten += anzahl;
    if (m_knoten > lvgrenzen::kMaxMischKnoten + lvgrenzen::kMischKnotenJeDatensatz * m_datensaetze)
        throw ELVFormular(QStringLiteral("Das Formular wird zu groß: mehr als %1 Absätze und %2 je Datensatz")
                              .arg(lvgrenzen::kMaxMischKnoten)
                              .arg(lvgrenzen::kMischKnotenJeDatensatz));
}

void TMischer::ZaehleDatensatz()
{
    if (++m_datensaetze > lvgrenzen::kMaxDatensaetze)
        throw ELVFormular(
            QStringLiteral("Das Formular wird zu groß: mehr als %1 Datensätze").arg(lvgrenzen::kMaxDatensaetze));
}

void TMischer::MischeKinder(const TLVBand& band, TLVKnotenListe& ziel)
{
    for (const auto& k : band.Kinder)
        MischeKnoten(*k, ziel);
}

// The kind of a band decides where its content goes: 0 repeats it for each record, 3 fills the
// page heads, 4 adds to the foot, any other merges it in place. Paragraphs and rows are copied,
// counted and filled.
void TMischer::MischeKnoten(const TLVKnoten& knoten, TLVKnotenListe& ziel)
{
    if (const auto* band = dynamic_cast<const TLVBand*>(&knoten)) {
        TLVErgebnis& e = *m_ergebnis;
        switch (band->Art) {
        case 0:
            // A source that never ends stops at the bound of the records.
            for (int index = 1;; ++index) {
                bool letzter = false;
                // Records count from 1. A list without records gives false at once, so the band
                // prints nothing.
                if (!m_daten->GeheZuDatensatz(band->Liste, index, letzter))
                    break;
                ZaehleDatensatz();
                // The order is part of the template's meaning: this calculation can set variables
                // the record's fields print, and the later one can add the record to a running
                // total before DatensatzFertig is called.
                if (!band->RechnungVorher.isEmpty())
                    m_rechner->Berechne(band->RechnungVorher);
                MischeKinder(*band, ziel);
                if (!band->RechnungNachher.isEmpty())
                    m_rechner->Berechne(band->RechnungNachher);
                m_daten->DatensatzFertig(band->Liste);
                if (letzter)
                    break;
            }
            break;
        case 3:
            // Sub-kind 3 is the head of the first page, 4 that of the following pages. Any other
            // serves both, but leaves a list alone that a special head has set, so the special one
            // wins in either order.
            if (band->Unterart == 3) {
                e.KopfErsteSeite.clear();
                MischeKinder(*band, e.KopfErsteSeite);
                e.ErsteSeiteGesetzt = true;
            } else if (band->Unterart == 4) {
                e.Kopf.clear();
                MischeKinder(*band, e.Kopf);
                e.FolgeseitenGesetzt = true;
            } else {
                if (!e.FolgeseitenGesetzt) {
                    e.Kopf.clear();
                    MischeKinder(*band, e.Kopf);
                }
                if (!e.ErsteSeiteGesetzt) {
                    e.KopfErsteSeite.clear();
                    MischeKinder(*band, e.KopfErsteSeite);
                }
            }
            break;
        case 4:
            MischeKinder(*band, e.Fuss);
            break;
        default:
            MischeKinder(*band, ziel);
            break;
        }
        return;
    }
    // Every paragraph counts, those of a row's cells too, so wide rows
    // repeated by nested bands reach the bound as early as plain text.
    std::unique_ptr<TLVKnoten> kopie = knoten.Kopie();
    int absaetze = 0;
    FuerJedenAbsatz(*kopie, [&](TLVAbsatz&) { ++absaetze; });
    // A row without paragraphs still counts as one, so empty rows reach the bound too.
    Zaehle(std::max(1, absaetze));
    bool leeresEtikett = false;
    FuerJedenAbsatz(*kopie, [&](TLVAbsatz& a) {
        // For a row this ends up as the answer for its last paragraph, which means nothing for the
        // row; the test further down therefore asks for a plain paragraph.
        leeresEtikett = FuelleFelder(a);
        for (const TLVLauf& l : a.Laeufe)
            m_zeichen += l.Text.size();
    });
    if (m_zeichen > lvgrenzen::kMaxMischZeichen + lvgrenzen::kMischZeichenJeDatensatz * m_datensaetze)
        throw ELVFormular(QStringLiteral("Das Formular wird zu groß: mehr als %1 Zeichen und %2 je Datensatz")
                              .arg(lvgrenzen::kMaxMischZeichen)
                              .arg(lvgrenzen::kMischZeichenJeDatensatz));
    // A line of its own that would show a label with nothing after it
    // ("Kundennummer:" for a supplier without one) is left out; the lines
    // of a table's cells stay, so the row keeps its shape.
    if (leeresEtikett && dynamic_cast<const TLVAbsatz*>(kopie.get()))
        return;
    ziel.push_back(std::move(kopie));
}

// Replaces the field runs in place and tells whether nothing but a label is left. "Telefon:"
// followed by an empty field gives true; a line without fields, with a picture or with text not
// ending in a colon gives false.
bool TMischer::FuelleFelder(TLVAbsatz& absatz)
{
    bool felder = false, belegt = false;
    QString eigenerText;
    for (TLVLauf& lauf : absatz.Laeufe) {
        if (!lauf.IstFeld) {
            eigenerText += lauf.Text;
            belegt = belegt || !lauf.Bilddatei.isEmpty();
            continue;
        }
        felder = true;
        QString datei;
        double breite = 0, hoehe = 0;
        // Pictures are asked for first, so a name the data knows as a picture is not looked up as
        // text. The text area is passed along in points.
        if (m_daten->BildWert(lauf.Text, m_textbreite, m_texthoehe, datei, breite, hoehe)) {
            lauf.Bilddatei = datei;
            lauf.Bildbreite = breite;
            lauf.Bildhoehe = hoehe;
            lauf.Text.clear();
            lauf.IstFeld = false;
            belegt = true;
            continue;
        }
        // Page numbers are not known while merging, so these two stay fields. They count as
        // filled, which keeps a line such as "Seite:".
        if (AsciiGleich(lauf.Text, QStringLiteral("PAGE")) || AsciiGleich(lauf.Text, QStringLiteral("NUMPAGES"))) {
            belegt = true;
            continue;
        }
        QString text = FeldText(lauf.Text);
        text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        // Line breaks at the end of a value would print as empty lines below it.
        while (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        belegt = belegt || !text.trimmed().isEmpty();
        lauf.Text = text;
        lauf.IstFeld = false;
    }
    return felder && !belegt && eigenerText.trimmed().endsWith(QLatin1Char(':'));
}

// Looks at the name in a fixed order: the date, then expressions starting with "@", then the data.
// A data field with one of the first two forms is not reached here.
QString TMischer::FeldText(const QString& name)
{
    if (AsciiGleich(name, QStringLiteral("DATE")))
        return FormatDateTime(QStringLiteral("dd.mm.yyyy"), QDateTime::currentDateTime(), TFormatSettings::German());
    if (name.startsWith(QLatin1Char('@'))) {
        const qsizetype klammer = name.indexOf(QLatin1Char('('));
        if (klammer >= 0 && AsciiGleich(name.mid(1, klammer - 1), QStringLiteral("FloatToCurr"))) {
            // Only the last bracket is removed, so "@FloatToCurr((a+b)*2,6,2)" keeps the inner
            // pair for the calculator.
            QString innen = name.mid(klammer + 1);
            if (innen.endsWith(QLatin1Char(')')))
                innen.chop(1);
            // "()" has one empty argument, which evaluates to 0 like any
            // other malformed expression.
            const QStringList args = innen.split(QLatin1Char(','));
            auto ganz = [&](int i, int standard) {
                bool ok = false;
                const int v = args.value(i).trimmed().toInt(&ok);
                return ok ? v : standard;
            };
            // The two numbers count only if both are there. With one or two arguments the value
            // prints with 6 significant digits and 2 decimals.
            const int stellen = args.size() >= 3 ? ganz(1, 6) : 6;
            const int dezimalen = args.size() >= 3 ? ganz(2, 2) : 2;
            return FormatiereWaehrung(m_rechner->Auswerten(args.value(0)), stellen, dezimalen);
        }
        return FloatToStr(m_rechner->Auswerten(name.mid(1)));
    }
    QString wert;
    if (m_daten->FeldWert(name, wert))
        return wert;
    // An unknown name is printed in the document itself. As this is text, the line counts as
    // filled and is not left out.
    return QStringLiteral("unknown Fieldname \"%1\"").arg(name);
}
