/*
 * Stores, loads, copies and edits two kinds of record: TVubKalk, which holds its own calculation
 * values, and TVubKalkLink, which points to an article and adds a factor, a value and texts.
 * TVubMehrpreisRegeln gives the link three flags and three quantity types, where htEnde means that
 * the article decides. Both Load methods branch on the stored class version, while Save writes the
 * current layout, so a new field needs a change in both. A link stores its article as a number, so
 * Datenpool.ArtikelIndex must be filled before links are loaded.
 */
#include "datapool/vubKalk.h"

#include "datapool/vubLeistung.h"
#include "datapool/vubPool.h"
#include "datapool/vubVariants.h"
#include "foundation/Crc32.h"
#include "foundation/Languages.h"

QIV_DEFINE_CLASS(TVubKalk);
QIV_DEFINE_CLASS(TVubKalkLink);

namespace {

// Main kind 0 stands for "not set" on the cover types.
TMengenTyp coverTyp(const TMengenTyp& value)
{
    return value.HauptTyp == 0 ? TMengenTyp{htDachflaechen, 1} : value;
}

} // namespace

// Ends every line with CR LF, the last one too, so {"a", "b"} becomes "a\r\nb\r\n". TextToLines
// relies on this to give back the same list, including empty lines at the end.
QString LinesToText(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

// Accepts CR, LF and CR LF as line ends. An end at the very end of the text opens no further line:
// "a\r\n\r\n" gives "a" and one empty line, and an empty text gives no lines.
QStringList TextToLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // CR LF counts as one end; without the skip, the LF would add an empty line after each
        // text line.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Keeps a last line that has no line end.
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

// --- TVubMehrpreisRegeln -----------------------------------------------------------

void TVubMehrpreisRegeln::ResetRegeln()
{
    MehrpreisDecklaenge = MehrpreisDeckbreite = MehrpreisDachpunkte = false;
    // htEnde hands the decision to the article, so the flags cleared above count only when there
    // is no article.
    MengenTypDecklaenge = MengenTypDeckbreite = MengenTypDachpunkte = TMengenTyp{htEnde, 0};
}

// The three flags come first, then the three types, in the order WriteRegeln uses. With
// kantePunktIstEnde, a stored htKantePunkt becomes htEnde, so that rule follows the article after
// loading.
void TVubMehrpreisRegeln::ReadRegeln(TQivWriteReader& reader, bool kantePunktIstEnde)
{
    MehrpreisDecklaenge = reader.ReadBoolean();
    MehrpreisDeckbreite = reader.ReadBoolean();
    MehrpreisDachpunkte = reader.ReadBoolean();
    for (TMengenTyp* typ : {&MengenTypDecklaenge, &MengenTypDeckbreite, &MengenTypDachpunkte}) {
        *typ = ReadMengenTyp(reader);
        if (kantePunktIstEnde && typ->HauptTyp == htKantePunkt)
            typ->HauptTyp = htEnde;
    }
}

void TVubMehrpreisRegeln::WriteRegeln(TQivWriteReader& writer) const
{
    writer.WriteBoolean(MehrpreisDecklaenge);
    writer.WriteBoolean(MehrpreisDeckbreite);
    writer.WriteBoolean(MehrpreisDachpunkte);
    WriteMengenTyp(writer, MengenTypDecklaenge);
    WriteMengenTyp(writer, MengenTypDeckbreite);
    WriteMengenTyp(writer, MengenTypDachpunkte);
}

// MengenTypDecklaenge alone decides, for all three flags, whether the article answers; the types
// of the other two slots play no part. An index without a slot gives false.
bool TVubMehrpreisRegeln::MehrpreisVon(int index, const TVubLeistung* artikel) const
{
    const bool* slot = MehrpreisSlot(index, MehrpreisDeckbreite, MehrpreisDecklaenge, MehrpreisDachpunkte);
    if (!slot)
        return false;
    if (MengenTypDecklaenge.HauptTyp == htEnde && artikel)
        return artikel->GetKalkMehrpreis(index);
    return *slot;
}

// Here each slot decides for itself: one type can come from the article while another is the
// link's own. Without an article, htEnde itself is returned.
TMengenTyp TVubMehrpreisRegeln::MengenTypVon(int index, const TVubLeistung* artikel) const
{
    const TMengenTyp* slot = MehrpreisSlot(index, MengenTypDeckbreite, MengenTypDecklaenge, MengenTypDachpunkte);
    if (!slot)
        return {};
    if (slot->HauptTyp == htEnde && artikel)
        return artikel->GetKalkMengenTyp(index);
    return *slot;
}

// Stores the values in force, not the raw slots: with an article, an htEnde slot is replaced by
// what the article answers at this moment. Without one, htEnde is copied and stays open.
void TVubMehrpreisRegeln::RegelnAus(const TVubMehrpreisRegeln& source, const TVubLeistung* artikel)
{
    // Flags go before types because MehrpreisVon looks at MengenTypDecklaenge; if source were this
    // same object, storing the types first could change which flags are read.
    for (int index : {2, 1, 3})
        StoreMehrpreis(index, source.MehrpreisVon(index, artikel));
    for (int index : {2, 1, 3})
        StoreMengenTyp(index, source.MengenTypVon(index, artikel));
}

// Returns true only for a real change, which SetMehrpreis uses to mark the link as modified. An
// unknown index changes nothing and gives false.
bool TVubMehrpreisRegeln::StoreMehrpreis(int index, bool value)
{
    bool* slot = MehrpreisSlot(index, MehrpreisDeckbreite, MehrpreisDecklaenge, MehrpreisDachpunkte);
    if (!slot || *slot == value)
        return false;
    *slot = value;
    return true;
}

bool TVubMehrpreisRegeln::StoreMengenTyp(int index, const TMengenTyp& value)
{
    TMengenTyp* slot = MehrpreisSlot(index, MengenTypDeckbreite, MengenTypDecklaenge, MengenTypDachpunkte);
    if (!slot || *slot == value)
        return false;
    *slot = value;
    return true;
}

// --- TVubKalk ----------------------------------------------------------------------

TVubKalk::TVubKalk()
{
    setDefaults();
}

void TVubKalk::setDefaults()
{
    Name.clear();
    Verschnitt = 0;
    KalkWert1 = KalkWert2 = 0;
    MehrpreisDecklaenge = MehrpreisDeckbreite = MehrpreisDachpunkte = false;
    MengenTypDecklaenge = MengenTypDeckbreite = TMengenTyp{htDachflaechen, 1};
    MengenTypDachpunkte = TMengenTyp{htDachflaechen, 0};
    Weblink.clear();
    PdfLink.clear();
    KalkWert3 = 1.0;
    KalkWert4 = 0;
    Deckbreite = Decklaenge = KalkWert5 = KalkWert6 = -1.0;
}

// When the base refuses, the fields keep their values; otherwise a reused object starts again with
// the constructor's defaults.
bool TVubKalk::Init()
{
    if (!inherited::Init())
        return false;
    setDefaults();
    return true;
}

void TVubKalk::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // The version is read after inherited::Load, and each block below takes just the fields that
    // version has. A version 4 record, for example, ends with Weblink; the remaining fields get
    // fixed values and nothing more is read.
    const quint8 v = GetClassVersion(StaticClass);
    Name = reader.ReadString();
    Verschnitt = reader.ReadInteger();
    if (v >= 1) {
        // KalkWert2 is stored before KalkWert1; Save keeps the same order.
        KalkWert2 = reader.ReadDouble();
        KalkWert1 = reader.ReadDouble();
        MehrpreisDecklaenge = reader.ReadBoolean();
        MehrpreisDeckbreite = reader.ReadBoolean();
    } else {
        KalkWert1 = KalkWert2 = 0;
        MehrpreisDecklaenge = MehrpreisDeckbreite = false;
    }
    if (v >= 2) {
        MengenTypDecklaenge = ReadMengenTyp(reader);
        MengenTypDeckbreite = ReadMengenTyp(reader);
    } else {
        MengenTypDecklaenge = MengenTypDeckbreite = coverTyp({});
    }
    if (v >= 3) {
        // The type precedes its flag here, unlike the two cover dimensions, whose flags come in an
        // earlier block.
        MengenTypDachpunkte = ReadMengenTyp(reader);
        MehrpreisDachpunkte = reader.ReadBoolean();
    } else {
        MengenTypDachpunkte = TMengenTyp{htDachflaechen, 0};
        MehrpreisDachpunkte = false;
    }
    Weblink = v >= 4 ? reader.ReadPackedString() : QString();
    if (v >= 5) {
        KalkWert3 = reader.ReadDouble();
        KalkWert4 = reader.ReadDouble();
        Deckbreite = reader.ReadDouble();
        Decklaenge = reader.ReadDouble();
    } else {
        // The values of old records; a new record has KalkWert4 0.
        KalkWert3 = 1.0;
        KalkWert4 = Deckbreite = Decklaenge = -1.0;
    }
    if (v >= 6) {
        KalkWert5 = reader.ReadDouble();
        KalkWert6 = reader.ReadDouble();
    } else {
        KalkWert5 = KalkWert6 = -1.0;
    }
    PdfLink = v >= 7 ? reader.ReadString() : QString();
    SetModified(false);
}

void TVubKalk::Save(TQivWriteReader& writer)
{
    // Set before anything is written, so a record loaded from an older version is saved under the
    // number that matches the full layout below.
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteString(Name);
    writer.WriteInteger(Verschnitt);
    writer.WriteDouble(KalkWert2);
    writer.WriteDouble(KalkWert1);
    writer.WriteBoolean(MehrpreisDecklaenge);
    writer.WriteBoolean(MehrpreisDeckbreite);
    WriteMengenTyp(writer, MengenTypDecklaenge);
    WriteMengenTyp(writer, MengenTypDeckbreite);
    WriteMengenTyp(writer, MengenTypDachpunkte);
    writer.WriteBoolean(MehrpreisDachpunkte);
    writer.WritePackedString(Weblink);
    // One run of six doubles that Load reads in two blocks: the first four from version 5, the
    // last two from version 6. Reordering the list would swap values silently.
    for (double value : {KalkWert3, KalkWert4, Deckbreite, Decklaenge, KalkWert5, KalkWert6})
        writer.WriteDouble(value);
    writer.WriteString(PdfLink);
}

TVubBase* TVubKalk::Clone() const
{
    auto* copy = static_cast<TVubKalk*>(inherited::Clone());
    if (copy) {
        copy->Name = Name;
        copy->Verschnitt = Verschnitt;
        copy->KalkWert1 = KalkWert1;
        copy->KalkWert2 = KalkWert2;
        copy->MehrpreisDecklaenge = MehrpreisDecklaenge;
        copy->MengenTypDecklaenge = MengenTypDecklaenge;
        copy->MehrpreisDeckbreite = MehrpreisDeckbreite;
        copy->MengenTypDeckbreite = MengenTypDeckbreite;
        copy->MehrpreisDachpunkte = MehrpreisDachpunkte;
        copy->MengenTypDachpunkte = MengenTypDachpunkte;
        copy->Weblink = Weblink;
        copy->PdfLink = PdfLink;
        copy->KalkWert3 = KalkWert3;
        copy->KalkWert4 = KalkWert4;
        copy->Deckbreite = Deckbreite;
        copy->Decklaenge = Decklaenge;
        copy->KalkWert5 = KalkWert5;
        copy->KalkWert6 = KalkWert6;
    }
    return copy;
}

// Marks the record as modified only if the value differs, by exact comparison even for doubles. A
// NaN never equals itself, so setting one marks the record every time.
template <class T>
void TVubKalk::set(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    SetModified(true);
}

void TVubKalk::SetName(const QString& value) { set(Name, value); }
void TVubKalk::SetVerschnitt(qint32 value) { set(Verschnitt, value); }
void TVubKalk::SetKalkWert1(double value) { set(KalkWert1, value); }
void TVubKalk::SetKalkWert2(double value) { set(KalkWert2, value); }
void TVubKalk::SetKalkWert3(double value) { set(KalkWert3, value); }
void TVubKalk::SetKalkWert4(double value) { set(KalkWert4, value); }
void TVubKalk::SetKalkWert5(double value) { set(KalkWert5, value); }
void TVubKalk::SetKalkWert6(double value) { set(KalkWert6, value); }
void TVubKalk::SetMehrpreisDecklaenge(bool value) { set(MehrpreisDecklaenge, value); }
void TVubKalk::SetMehrpreisDeckbreite(bool value) { set(MehrpreisDeckbreite, value); }
void TVubKalk::SetMehrpreisDachpunkte(bool value) { set(MehrpreisDachpunkte, value); }
// coverTyp runs before the comparison, so passing main kind 0 to a field that already holds
// {htDachflaechen, 1} is no change. The Dachpunkte setter stores main kind 0 as given.
void TVubKalk::SetMengenTypDecklaenge(const TMengenTyp& value) { set(MengenTypDecklaenge, coverTyp(value)); }
void TVubKalk::SetMengenTypDeckbreite(const TMengenTyp& value) { set(MengenTypDeckbreite, coverTyp(value)); }
void TVubKalk::SetMengenTypDachpunkte(const TMengenTyp& value) { set(MengenTypDachpunkte, value); }
void TVubKalk::SetWeblink(const QString& value) { set(Weblink, value); }
void TVubKalk::SetPdfLink(const QString& value) { set(PdfLink, value); }
void TVubKalk::SetDeckbreite(double value) { set(Deckbreite, value); }
void TVubKalk::SetDecklaenge(double value) { set(Decklaenge, value); }

bool TVubKalk::GetMehrpreis(int index) const
{
    const bool* slot = MehrpreisSlot(index, MehrpreisDeckbreite, MehrpreisDecklaenge, MehrpreisDachpunkte);
    return slot && *slot;
}

TMengenTyp TVubKalk::GetMengenTyp(int index) const
{
    const TMengenTyp* slot = MehrpreisSlot(index, MengenTypDeckbreite, MengenTypDecklaenge, MengenTypDachpunkte);
    return slot ? *slot : TMengenTyp{};
}

// --- TVubKalkLink ------------------------------------------------------------------

TVubKalkLink::TVubKalkLink()
{
    setDefaults();
}

void TVubKalkLink::setDefaults()
{
    Optionen = 0;
    Faktor = 1.0;
    Text.reset();
    Text2.reset();
    Artikel = nullptr;
    Wert = 0;
    ResetRegeln();
    // Each reset draws a new GUID, so Init also gives the link a new identity.
    CreateGUIDCompat(GUID);
}

bool TVubKalkLink::Init()
{
    if (!inherited::Init())
        return false;
    setDefaults();
    return true;
}

void TVubKalkLink::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    const quint8 v = GetClassVersion(StaticClass);
    Faktor = reader.ReadDouble();
    Text.reset();
    if (reader.ReadBoolean())
        GetTextList() = TextToLines(reader.ReadPackedString());
    const qint32 ref = reader.ReadInteger();
    Artikel = nullptr;
    // Version 0 stored a position in this list. Later versions stored a CRC, of the article's name
    // up to version 6 and of its GUID text from version 7, and the first article that matches
    // wins.
    const QList<TVubLeistung*>& artikel = Datenpool.ArtikelIndex;
    if (v == 0) {
        if (ref >= 0 && ref < artikel.size())
            Artikel = artikel[ref];
    } else {
        for (TVubLeistung* a : artikel) {
            if (!a)
                continue;
            const QString key = v >= 7 ? a->GetGUIDString() : a->Name;
            // The CRC is unsigned but stored as a signed integer, so it is cast as in Save:
            // 0xFFFFFFFE is compared as -2. Without a match Artikel stays null, and the next Save
            // writes -1 in place of the old reference.
            if (qint32(StringCRC32(key)) == ref) {
                Artikel = a;
                break;
            }
        }
    }
    Wert = reader.ReadDouble();
    if (v >= 2)
        ReadRegeln(reader, true);
    else
        ResetRegeln();
    // Versions 3 to 5 hold the options in one byte; reading the wrong width would shift every
    // field after it.
    if (v >= 6)
        Optionen = ReadSetByte32(reader);
    else if (v >= 3)
        Optionen = reader.ReadByte();
    else
        Optionen = 0;
    Text2.reset();
    if (v >= 4 && reader.ReadBoolean())
        GetText2List() = TextToLines(reader.ReadPackedString());
    if (v >= 5)
        GUID = ReadGUID(reader);
    else
        CreateGUIDCompat(GUID);
    SetModified(false);
}

void TVubKalkLink::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteDouble(Faktor);
    // An empty but existing Text is written as present, whereas an empty Text2 is written as
    // absent and comes back as null.
    writer.WriteBoolean(Text != nullptr);
    if (Text)
        writer.WritePackedString(LinesToText(*Text));
    writer.WriteInteger(Artikel ? qint32(StringCRC32(Artikel->GetGUIDString())) : -1);
    writer.WriteDouble(Wert);
    WriteRegeln(writer);
    writer.WriteInteger(qint32(Optionen));
    const bool text2 = Text2 && !Text2->isEmpty();
    writer.WriteBoolean(text2);
    if (text2)
        writer.WritePackedString(LinesToText(*Text2));
    WriteGUID(writer, GUID);
}

QString TVubKalkLink::GetText(int index) const
{
    if (index > 0)
        return {};
    return Artikel ? Artikel->Name : Translate(QStringLiteral("<kein Artikel>"));
}

TVubBase* TVubKalkLink::Clone() const
{
    auto* copy = static_cast<TVubKalkLink*>(inherited::Clone());
    if (!copy)
        return nullptr;
    copy->Faktor = Faktor;
    copy->Wert = Wert;
    copy->Artikel = Artikel;
    if (Text)
        copy->GetTextList() = *Text;
    if (Text2)
        copy->GetText2List() = *Text2;
    // The copy gets the rules resolved against the article, so later changes to the article's own
    // rules need not show in it. Its GUID is not taken from the source.
    copy->RegelnAus(*this, Artikel);
    copy->Optionen = Optionen;
    return copy;
}

void TVubKalkLink::SetFaktor(double value)
{
    if (Faktor != value) {
        Faktor = value;
        SetModified(true);
    }
}

void TVubKalkLink::SetWert(double value)
{
    if (Wert != value) {
        Wert = value;
        SetModified(true);
    }
}

// Marks the link even if the article is the same. The rules stay as they are, so slots with htEnde
// now follow the new article.
void TVubKalkLink::SetArtikel(TVubLeistung* artikel)
{
    Artikel = artikel;
    SetModified(true);
}

void TVubKalkLink::SetMengeAusVerlegeraster(bool value)
{
    const int bit = int(TVubKalkLinkOption::MengeAusVerlegeraster);
    // The enum value is a bit number, not a mask: number 2 would give 1u << 2 = 4 and turn options
    // 1 into 5. The other bits are kept.
    const quint8 changed = value ? quint8(Optionen | (1u << bit)) : quint8(Optionen & ~(1u << bit));
    if (changed != Optionen) {
        Optionen = changed;
        SetModified(true);
    }
}

bool TVubKalkLink::MengeAusVerlegeraster() const
{
    return (Optionen >> int(TVubKalkLinkOption::MengeAusVerlegeraster)) & 1u;
}

// Creates the list on first use, so even a call that only reads makes Save write Text as present.
// Edits through the reference do not mark the link as modified.
QStringList& TVubKalkLink::GetTextList()
{
    if (!Text)
        Text = std::make_unique<QStringList>();
    return *Text;
}

QStringList& TVubKalkLink::GetText2List()
{
    if (!Text2)
        Text2 = std::make_unique<QStringList>();
    return *Text2;
}

bool TVubKalkLink::GetMehrpreis(int index) const
{
    return MehrpreisVon(index, Artikel);
}

TMengenTyp TVubKalkLink::GetMengenTyp(int index) const
{
    return MengenTypVon(index, Artikel);
}

// Compares with the link's own slot, not with what GetMehrpreis returns. While MengenTypDecklaenge
// is htEnde and an article is set, the stored flag has no visible effect.
void TVubKalkLink::SetMehrpreis(int index, bool value)
{
    if (StoreMehrpreis(index, value))
        SetModified(true);
}

// Passing htEnde gives the slot back to the article.
void TVubKalkLink::SetMengenTyp(int index, const TMengenTyp& value)
{
    if (StoreMengenTyp(index, value))
        SetModified(true);
}

// Builds a CRC from the pool file, the article's GUID and the names of the chosen variants in
// coded lists. The result 0 stands for no article, or for a variant choice whose length does not
// fit the article's lists.
qint32 TVubKalkLink::GetArtikelKey() const
{
    if (!Artikel || Artikel->ChosenVariants.size() != Artikel->VariantLists.size())
        return 0;
    QString text = Datenpool.GeladeneDatei;
    // Dropping the base directory keeps the key the same when the whole directory moves: with base
    // "C:/Pool/", the file "c:/pool/a/b" counts as "a/b".
    if (!Datenpool.Basisverzeichnis.isEmpty() && text.startsWith(Datenpool.Basisverzeichnis, Qt::CaseInsensitive))
        text.remove(0, Datenpool.Basisverzeichnis.size());
    text += Artikel->GetGUIDString();
    for (TVubVariantList* list : Artikel->VariantLists) {
        // "Flag 1" of a list is its own Coded bit: the base's selected bit
        // is never set on a list.
        if (!list || !list->GetFlag(TVubVariantListFlag::Coded))
            continue;
        // Names are appended in list order without a separator, so reordering the lists can change
        // the key. A list with nothing chosen adds nothing.
        if (TVubVariant* chosen = Artikel->GetSelectedVariant(list))
            text += chosen->Name;
    }
    const QByteArray bytes = text.toUtf8();
    // The text's UTF-8 bytes: no other encoding is named for this key.
    return qint32(Crc32Buffer(bytes.constData(), quint32(bytes.size()), 0xFFFFFFFFu));
}
