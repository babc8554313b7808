/*
 * Adds to the planner's base entries the catalogue's articles, windows, matching rules, technical
 * data and long texts, and turns an article into a position of a bill of quantities. An article
 * stores only the numbers of its long texts; GetLangtext looks them up in the table Langtexte
 * through FindeLangtext and puts article number and name in front. ToVubPosition builds on that
 * text, on the first calculation line and on the resolved picture path. The rule classes are only
 * loaded and saved here. In every class Load and Save must keep the same field order, base part
 * first.
 */
#include "planner/Positionen.h"

#include "datapool/vubPicture.h"
#include "datapool/vubPosition.h"
#include "datapool/vubTitel.h"
#include "foundation/Logfile.h"
#include "planner/orvia.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

QIV_DEFINE_CLASS(TPosition);
QIV_DEFINE_CLASS(TBiberPosition);
QIV_DEFINE_CLASS(TOrviaText);
QIV_DEFINE_CLASS(TOrviaTextlist);
QIV_DEFINE_CLASS(TOrviaPosition);
QIV_DEFINE_CLASS(TOrviaMatch);
QIV_DEFINE_CLASS(TOrviaGenMatch);
QIV_DEFINE_CLASS(TOrviaTechData);
QIV_DEFINE_CLASS(TOrviaFenster);

// May stay empty; TOrviaPosition::Load tests it before calling. It runs in the middle of a load,
// when the tree is still incomplete.
std::function<void(int prozent)> OrviaLadefortschrittHook;
// Counts every article read. Load does not set it back, so the count runs on over several
// catalogues.
qint64 OrviaGeleseneArtikel = 0;

namespace {

// A position's picture file larger than this is left out.
constexpr qint64 kBildGroesseMax = qint64(16) * 1024 * 1024;

// The places where UmbrochenerName may split a name. Blank and tab vanish at the split, the other
// characters stay at the end of the first line.
bool istUmbruchzeichen(QChar c)
{
    return c == u'\t' || c == u' ' || c == u',' || c == u'-' || c == u'.' || c == u';';
}

} // namespace

// --- TPosition, TBiberPosition ------------------------------------------------------------

void TPosition::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Wert1 = reader.ReadInteger();
}

void TPosition::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteInteger(Wert1);
}

void TBiberPosition::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Zahl1 = reader.ReadDouble();
    Zahl2 = reader.ReadDouble();
    // The list of addresses fixes the stream order of the texts; Save repeats it.
    for (QString* text : {&Text1, &Text2, &Text3, &Text4})
        *text = reader.ReadString();
}

void TBiberPosition::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteDouble(Zahl1);
    writer.WriteDouble(Zahl2);
    for (const QString* text : {&Text1, &Text2, &Text3, &Text4})
        writer.WriteString(*text);
}

// --- long texts ---------------------------------------------------------------------------

void TOrviaText::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Nummer = reader.ReadInteger();
    // Nummer is the key that FindeLangtext searches for in the text table.
    ReadObjektliste(reader, *this, ClassName());
}

void TOrviaText::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteInteger(Nummer);
    WriteObjektliste(writer, *this);
}

void TOrviaTextlist::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Nummer = reader.ReadInteger();
    Zeilen = vubio::readLines(reader, ClassName());
    ReadObjektliste(reader, *this, ClassName());
}

void TOrviaTextlist::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteInteger(Nummer);
    vubio::writeLines(writer, Zeilen);
    WriteObjektliste(writer, *this);
}

// Binary search, so the table must be sorted by ascending Nummer. The result points into the table
// entry and is valid only as long as that entry lives unchanged; null means the number was not
// found.
const QStringList* FindeLangtext(const TQivPersistent* tabelle, qint32 nummer)
{
    if (!tabelle || tabelle->Count() == 0)
        return nullptr;
    // An entry of another class has no number. That ends the search loop, and the final cast then
    // yields null.
    const auto nummerBei = [&](int index) -> std::optional<qint32> {
        if (auto* eintrag = dynamic_cast<const TOrviaTextlist*>(tabelle->Items(index)))
            return eintrag->Nummer;
        return std::nullopt;
    };
    // The search as the catalogue expects it: low, high and middle narrow
    // until the middle entry holds the number or nothing is left between.
    int low = 0;
    // One past the last entry. With the numbers 10, 20, 30, 40 and a search for 40, middle starts
    // at 2 (30), low becomes 2, and middle 3 is the hit.
    int high = tabelle->Count();
    int middle = high / 2;
    for (std::optional<qint32> n = nummerBei(middle); n && *n != nummer; n = nummerBei(middle)) {
        if (nummer > *n)
            low = middle;
        else
            high = middle;
        middle = low + (high - low) / 2;
        // Without this exit a missing number would loop forever: searching 50 in the same table
        // ends with low 3, high 4 and middle 3 again and again.
        if (low == high || middle == low || middle == high)
            break;
    }
    if (middle < 0 || middle >= tabelle->Count())
        return nullptr;
    auto* eintrag = dynamic_cast<const TOrviaTextlist*>(tabelle->Items(middle));
    // The number is compared once more because the loop can also stop on a neighbour. Searching 10
    // stops at index 0 through the exit above, and only this check confirms the hit.
    return eintrag && eintrag->Nummer == nummer ? &eintrag->Zeilen : nullptr;
}

// --- rules --------------------------------------------------------------------------------

void TOrviaMatch::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // The addresses are listed in stream order, not by meaning: Text4 stands between the window
    // fields and the article fields, and the window's article number comes last. Save must list
    // them alike.
    for (QString* text : {&FensterProduktgruppe, &FensterTypcode, &FensterGroesse, &Text4, &ArtikelProduktgruppe,
                          &ArtikelTypcode, &ArtikelGroesse, &FensterArtikelnummer})
        *text = reader.ReadString();
    ReadObjektliste(reader, *this, ClassName());
}

void TOrviaMatch::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    for (const QString* text : {&FensterProduktgruppe, &FensterTypcode, &FensterGroesse, &Text4,
                                &ArtikelProduktgruppe, &ArtikelTypcode, &ArtikelGroesse, &FensterArtikelnummer})
        writer.WriteString(*text);
    WriteObjektliste(writer, *this);
}

void TOrviaGenMatch::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // Here the children come before the class's own fields, the reverse of TOrviaMatch.
    ReadObjektliste(reader, *this, ClassName());
    Produktgruppe = reader.ReadString();
    Text2 = reader.ReadString();
    Merkmalnummer = reader.ReadByte();
    Merkmalwert = reader.ReadString();
    Text5 = reader.ReadString();
    Text6 = reader.ReadString();
    Byte7 = reader.ReadByte();
    Text8 = reader.ReadString();
}

void TOrviaGenMatch::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    WriteObjektliste(writer, *this);
    writer.WriteString(Produktgruppe);
    writer.WriteString(Text2);
    writer.WriteByte(Merkmalnummer);
    writer.WriteString(Merkmalwert);
    writer.WriteString(Text5);
    writer.WriteString(Text6);
    writer.WriteByte(Byte7);
    writer.WriteString(Text8);
}

// --- technical data -----------------------------------------------------------------------

void TOrviaTechData::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // No count is stored, so the size of Werte is part of the file format.
    for (double& wert : Werte)
        wert = reader.ReadDouble();
}

void TOrviaTechData::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    for (double wert : Werte)
        writer.WriteDouble(wert);
}

TVubBase* TOrviaTechData::Clone() const
{
    // The cast relies on the inherited Clone creating an object of this same class; it copies the
    // base part, and the values are added here.
    auto* copy = static_cast<TOrviaTechData*>(inherited::Clone());
    if (copy)
        copy->Werte = Werte;
    return copy;
}

// --- TOrviaPosition -----------------------------------------------------------------------

TOrviaPosition::~TOrviaPosition() = default;

// Creates the data on first access, and from then on Save writes it with the article. To find out
// whether an article has any, test TechDaten instead.
TOrviaTechData& TOrviaPosition::GetTechDaten()
{
    if (!TechDaten)
        TechDaten = std::make_unique<TOrviaTechData>();
    return *TechDaten;
}

QString TOrviaPosition::Merkmal(int nummer) const
{
    // Counted from 1: number 1 is Merkmale[0]. Zero and numbers past the end give an empty text
    // instead of an access outside the array.
    return nummer >= 1 && nummer <= MerkmalAnzahl ? Merkmale[size_t(nummer - 1)] : QString();
}

QString TOrviaPosition::ErsteArtikelnummer() const
{
    const TKalk* zeile = ErsteKalk();
    return zeile ? zeile->Artikelnummer : QString();
}

void TOrviaPosition::Load(TQivWriteReader& reader)
{
    ++OrviaGeleseneArtikel;
    // Reports every thousandth article only, to keep the load fast. The size test avoids a
    // division by zero, and the percentage is the stream position: byte 300 of 1200 reports 25.
    if (OrviaGeleseneArtikel % 1000 == 0 && OrviaLadefortschrittHook && reader.Size() > 0)
        OrviaLadefortschrittHook(int(reader.Position() * 100 / reader.Size()));
    inherited::Load(reader);
    const quint8 v = GetClassVersion(StaticClass);
    Textverweise = ReadOwned<TOrviaText>(reader);
    // Textverweise must never be null, since GetLangtext and Assign use it without a test.
    if (!Textverweise)
        Textverweise = std::make_unique<TOrviaText>();
    Produktgruppe = reader.ReadString();
    Typcode = reader.ReadString();
    Groesse = reader.ReadString();
    // Dropped first, so an article whose stream has no technical data does not keep earlier ones.
    // From version 1 on a flag tells whether the object follows.
    TechDaten.reset();
    if (v >= 1 && reader.ReadBoolean())
        TechDaten = ReadOwned<TOrviaTechData>(reader);
    for (QString& merkmal : Merkmale)
        merkmal = v >= 2 ? reader.ReadString() : QString();
}

void TOrviaPosition::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteObject(Textverweise.get());
    writer.WriteString(Produktgruppe);
    writer.WriteString(Typcode);
    writer.WriteString(Groesse);
    // Writes the counterpart of the flag and object that Load expects.
    vubio::writeOptional(writer, TechDaten.get());
    for (const QString& merkmal : Merkmale)
        writer.WriteString(merkmal);
}

// Splits a name into at most two lines, at the last break character among the first 40. The second
// line is not split again, however long it is.
QStringList UmbrochenerName(const QString& name)
{
    constexpr int kBreite = 40;
    if (name.size() <= kBreite)
        return {name};
    for (int i = kBreite - 1; i >= 0; --i) {
        const QChar c = name.at(i);
        if (!istUmbruchzeichen(c))
            continue;
        // With a blank at index 38, the first line has 38 characters and the second starts at
        // index 39. With a comma at index 39, the first line keeps it and has 40.
        const bool weg = c == u' ' || c == u'\t';
        return {name.left(weg ? i : i + 1), name.mid(i + 1)};
    }
    // Without a break character the first line stays empty and the whole name goes into the
    // second, so no word is cut.
    return {QString(), name};
}

// Gives the article number, then the name in one or two lines, then the article's own lines and
// the referenced texts in the order of their references. A reference whose number is not in the
// table adds nothing.
void TOrviaPosition::GetLangtext(QStringList& zeilen)
{
    zeilen = Langtext;
    if (Langtexte) {
        for (int i = 0; i < Textverweise->Count(); ++i)
            if (auto* verweis = dynamic_cast<TOrviaText*>(Textverweise->Items(i)))
                if (const QStringList* text = FindeLangtext(Langtexte.get(), verweis->Nummer))
                    zeilen += *text;
    }
    // Leading empty lines go before the name is put in front. Done afterwards, this would also
    // remove the empty first line that UmbrochenerName can return.
    while (!zeilen.isEmpty() && zeilen.first().isEmpty())
        zeilen.removeFirst();
    const QStringList kopf = UmbrochenerName(Name);
    // Backwards, because each prepend pushes the earlier ones down.
    for (int i = int(kopf.size()) - 1; i >= 0; --i)
        zeilen.prepend(kopf.at(i));
    if (const TKalk* zeile = ErsteKalk())
        zeilen.prepend(zeile->Artikelnummer);
}

void TOrviaPosition::Assign(const TBase& source)
{
    inherited::Assign(source);
    // A plain TBase is a valid source; then only the base fields are taken over.
    auto* quelle = dynamic_cast<const TOrviaPosition*>(&source);
    if (!quelle)
        return;
    for (int i = 0; i < quelle->Textverweise->Count(); ++i)
        if (auto* verweis = dynamic_cast<TOrviaText*>(quelle->Textverweise->Items(i))) {
            auto kopie = std::make_unique<TOrviaText>();
            // Only the number is copied. The text itself stays in the table, and children of the
            // reference are not taken along.
            kopie->Nummer = verweis->Nummer;
            Textverweise->Add(kopie.release());
        }
    Produktgruppe = quelle->Produktgruppe;
    Typcode = quelle->Typcode;
    Groesse = quelle->Groesse;
}

// The caller owns the returned position. A picture that is missing, unreadable or too large is
// left out without failing the conversion.
TVubPosition* TOrviaPosition::ToVubPosition()
{
    auto position = std::make_unique<TVubPosition>();
    position->SetName(Name);
    const QString bild = ResolveGrafikPfad(*this);
    if (!bild.isEmpty() && QFileInfo(bild).isFile()) {
        QFile datei(bild);
        if (datei.open(QIODevice::ReadOnly)) {
            // Reading one byte more than allowed shows whether the file is too large without
            // loading all of it: exactly 16 MiB is accepted, one byte more is not.
            const QByteArray bytes = datei.read(kBildGroesseMax + 1);
            if (bytes.size() <= kBildGroesseMax)
                position->Grafik = GrafikFromBytes(bytes, QFileInfo(bild).suffix());
        }
    }
    QStringList text;
    GetLangtext(text);
    position->SetLangtext(text);
    // The position keeps its article number as its short text.
    position->SetKurztext(Artikelnummer);
    // The line's name and article number replace the entry's own, set above. Without a line those
    // stay, and the position gets neither a price nor a calculation part.
    if (const TKalk* zeile = ErsteKalk()) {
        position->SetName(zeile->Name);
        position->VKPreis = zeile->Preis;
        position->SetWert1(zeile->Preisbasis);
        position->SetKurztext(zeile->Artikelnummer);
        // Only the position shows "Stk"; the calculation part below keeps the catalogue's "PCE".
        position->SetMengeneinheit(zeile->Mengeneinheit == QLatin1String("PCE") ? QStringLiteral("Stk")
                                                                                 : zeile->Mengeneinheit);
        auto* teil = new TVubProjektKalkulation;
        // Name, article number and price are read back from the position, so this has to follow
        // the setters above.
        teil->Name = position->Name;
        teil->Artikelnummer = position->Kurztext;
        teil->Menge = zeile->Menge;
        teil->Preisbasis = zeile->Preisbasis;
        teil->Preis = position->VKPreis;
        teil->Mengeneinheit = zeile->Mengeneinheit;
        teil->Verschnit = zeile->Verschnitt;
        position->Add(teil);
    }
    // The position stands for one piece; the line's own quantity is carried by the calculation
    // part.
    position->SetMenge(1);
    position->SetBaustellenzeit(Baustellenzeit);
    position->SetWerkstattzeit(Werkstattzeit);
    // The order assigns the ten Kalkulationswerte by index, so it must match their order in the
    // catalogue and have as many entries. For a new entry 20 goes to dlohn, 6 to GewinnB and 1 to
    // Wert4.
    double* werte[] = {&position->dlohn, &position->lohnkb, &position->GemeinB, &position->GewinnB, &position->gpm,
                       &position->gpf,   &position->gps,    &position->Wert2,   &position->Wert3,   &position->Wert4};
    for (size_t i = 0; i < Kalkulationswerte.size(); ++i)
        *werte[i] = Kalkulationswerte[i];
    position->ClearCADObjekt();
    position->Datenpool.clear();
    position->SetDachortAktiv(false);
    return position.release();
}

// --- TOrviaFenster ------------------------------------------------------------------------

void TOrviaFenster::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Familie = reader.ReadString();
    Typname = reader.ReadString();
    Elektrisch = reader.ReadBoolean();
    Oberflaeche = reader.ReadString();
    Aussenabdeckung = reader.ReadString();
    Verglasung = reader.ReadString();
    // Not part of the stream, so a loaded window starts without a matching entry.
    PassenderEintrag = nullptr;
}

void TOrviaFenster::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteString(Familie);
    writer.WriteString(Typname);
    writer.WriteBoolean(Elektrisch);
    writer.WriteString(Oberflaeche);
    writer.WriteString(Aussenabdeckung);
    writer.WriteString(Verglasung);
}

// A further stream class of this module has to be added to the list as well. TBase and TKalk are
// registered by PlanerBaseInitialization.
void PositionenInitialization()
{
    WriteLog(QStringLiteral("Positionen Initialization"), llInfo);
    for (const TQivPersistentClass* klasse :
         {&TPosition::StaticClass, &TBiberPosition::StaticClass, &TOrviaText::StaticClass,
          &TOrviaTextlist::StaticClass, &TOrviaPosition::StaticClass, &TOrviaMatch::StaticClass,
          &TOrviaGenMatch::StaticClass, &TOrviaTechData::StaticClass, &TOrviaFenster::StaticClass})
        RegisterStreamClass(*klasse);
}
