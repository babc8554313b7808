#include "datapool/ExportTypes.h"

#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/Win1252.h"

#include <QtEndian>

QIV_DEFINE_CLASS(TExportBase);
QIV_DEFINE_CLASS(TExportFile);
QIV_DEFINE_CLASS(TExportColumn);
QIV_DEFINE_CLASS(TPL2ExportList);
QIV_DEFINE_CLASS(TPL2ExportField);

namespace {

using S = TExportColumnSettings;

// The position is the stored Datentyp byte and follows TExportFieldType, so "Ja/Nein" at 3 is
// eftBoolean. Reordering the names would give stored columns another type.
const char* const kTypeNames[] = {"ganzzahlig", "ganzzahlig positiv", "Fließkommazahl", "Ja/Nein", "Zeichenkette",
                                  "Langtext"};
// Ordered as TMyDecimalSeparator: "," at 1 is dsKomma, the default of a new column.
const char* const kSeparatorNames[] = {".", ",", ""};
// Ordered as TSoftLineBreak. "Kein" has to stay last, because editing leaves it out by searching
// just the first three names.
const char* const kLineBreakNames[] = {"CRCRLF", "CR", "LF", "Kein"};
// The text for a stored limit of -1, both shown and accepted as input.
const QString kUnbegrenzt = QStringLiteral("unbegrenzt");
// Shown by a filling while its format or column pointer is null.
const QString kUnbound = QStringLiteral("????");

// The table size is deduced from the array, so the range check follows when names are added. A
// byte behind the end, such as 9 with three separator names, gives an empty text instead of a read
// past the table.
template <size_t N>
QString nameOf(const char* const (&names)[N], quint8 value)
{
    return value < N ? QString::fromUtf8(names[value]) : QString();
}

// Compares exactly, including case. A smaller count restricts the search to the first names; on -1
// the callers keep the byte they have.
template <size_t N>
int indexOf(const char* const (&names)[N], const QString& text, size_t count = N)
{
    for (size_t i = 0; i < count; ++i)
        if (text == QString::fromUtf8(names[i]))
            return int(i);
    return -1;
}

// What a property row of a column shows and sets.
enum class CellKind { Limit, Separator, LineBreak, Str5, StringQuote, TextQuote };
// The caption is the German text handed to Translate, the kind decides how the bytes at the offset
// are converted in both directions.
struct Cell {
    const char* caption;
    CellKind kind;
    int offset;
};

// Rows 2 to 7 by data type.
const std::vector<Cell>& cellsOf(quint8 datentyp)
{
    static const std::vector<Cell> none;
    // The outer index is the data type, and the place in the inner list plus 2 is the row. Row 3
    // of a type 2 column is table[2][1], the decimal separator at offset 21. Being static, the
    // table lives on after the call, which the pointers returned by cellAt rely on.
    static const std::vector<Cell> table[] = {
        {{"Maximale Länge", CellKind::Limit, S::IntMaxLaenge}, {"feste Feldlänge", CellKind::Limit, S::IntFesteLaenge}},
        {{"Maximale Länge", CellKind::Limit, S::CardMaxLaenge},
         {"feste Feldlänge", CellKind::Limit, S::CardFesteLaenge}},
        {{"Anzahl Stellen vor dem Komma", CellKind::Limit, S::StellenVorKomma},
         {"Dezimaltrennzeichen", CellKind::Separator, S::Dezimaltrennzeichen},
         {"Anzahl Nachkommastellen", CellKind::Limit, S::Nachkommastellen}},
        {{"Bezeichner für Wahr", CellKind::Str5, S::TextWahr}, {"Bezeichner für Falsch", CellKind::Str5, S::TextFalsch}},
        {{"Maximale Länge", CellKind::Limit, S::StringMaxLaenge},
         {"feste Feldlänge", CellKind::Limit, S::StringFesteLaenge},
         {"Begrenzungszeichen (QuoteChar)", CellKind::StringQuote, S::StringQuoteChar}},
        {{"maximale Textlänge (Zeichen)", CellKind::Limit, S::MaxTextlaenge},
         {"maximale Zeilenlänge", CellKind::Limit, S::MaxZeilenlaenge},
         {"feste Zeilenlänge", CellKind::Limit, S::FesteZeilenlaenge},
         {"maximale Zeilenanzahl", CellKind::Limit, S::MaxZeilenanzahl},
         {"weicher Zeilenumbruch", CellKind::LineBreak, S::WeicherZeilenumbruch},
         {"Begrenzungszeichen (QuoteChar)", CellKind::TextQuote, S::TextQuoteChar}},
    };
    // The type byte can come straight from a stream; a value of 6 or more has no rows rather than
    // indexing behind the table.
    return datentyp < 6 ? table[datentyp] : none;
}

// Null for a row the type does not have. The longest list, that of "Langtext", has six entries and
// so fills rows 2 to 7, which keeps row 8 free for the default content.
const Cell* cellAt(quint8 datentyp, int index)
{
    const auto& cells = cellsOf(datentyp);
    return index >= 2 && index - 2 < int(cells.size()) ? &cells[size_t(index - 2)] : nullptr;
}

QString charText(quint8 c)
{
    const char byte = char(c);
    return FromWin1252(&byte, 1);
}

// Keeps one byte of the text, so "Wahr" gives 'W'; the second parameter is the byte stored when
// there is no text.
quint8 firstByte(const QString& value, quint8 empty)
{
    const QByteArray bytes = ToWin1252(value);
    return bytes.isEmpty() ? empty : quint8(bytes[0]);
}

// Tells whether the field really changed, so that setting an equal value does not mark the object
// modified.
bool assign(QString& field, const QString& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// Puts a new GUID object in place of a null result, because GetText and the Save of the fillings
// dereference GUID without a check.
std::unique_ptr<TVubGUID> readGUIDObject(TQivWriteReader& reader)
{
    auto guid = ReadOwned<TVubGUID>(reader);
    return guid ? std::move(guid) : std::make_unique<TVubGUID>();
}

} // namespace

// --- the settings block ---------------------------------------------------------------

qint32 TExportColumnSettings::Int(int offset) const
{
    // The members lie unaligned, the first limit at offset 1, and are little-endian on disk. The
    // Qt conversion copes with both on any host, where a cast pointer would not.
    return qFromLittleEndian<qint32>(Bytes.data() + offset);
}

void TExportColumnSettings::SetInt(int offset, qint32 value)
{
    qToLittleEndian<qint32>(value, Bytes.data() + offset);
}

QString TExportColumnSettings::Str5(int offset) const
{
    // The length byte is capped at 5, so a stored 200 cannot pull in the neighbouring members: the
    // text at 26 ends with byte 31 and the next one starts at 32.
    const int length = std::min<int>(Bytes[size_t(offset)], 5);
    return FromWin1252(reinterpret_cast<const char*>(Bytes.data() + offset + 1), length);
}

void TExportColumnSettings::SetStr5(int offset, const QString& text)
{
    // Cut after the conversion, since the limit counts stored bytes: "Richtig" becomes "Richt"
    // with length byte 5.
    const QByteArray bytes = ToWin1252(text).left(5);
    Bytes[size_t(offset)] = quint8(bytes.size());
    std::copy(bytes.begin(), bytes.end(), Bytes.begin() + offset + 1);
}

void TExportColumnSettings::SetDefaults()
{
    // Clearing comes first, as it would wipe the defaults set below. It also gives the unused tail
    // of the short texts a fixed content, for example the three bytes behind "Ja".
    Bytes.fill(0);
    Bytes[Datentyp] = quint8(TExportFieldType::eftstring);
    // -1 is the value GetText shows as "unbegrenzt".
    for (int offset : {IntMaxLaenge, IntFesteLaenge, CardMaxLaenge, CardFesteLaenge, StellenVorKomma,
                       Nachkommastellen, StringMaxLaenge, StringFesteLaenge, MaxTextlaenge, FesteZeilenlaenge,
                       MaxZeilenanzahl})
        SetInt(offset, -1);
    // This limit starts at 0 and not at -1, so a new column shows "0" here.
    SetInt(MaxZeilenlaenge, 0);
    Bytes[Dezimaltrennzeichen] = quint8(TMyDecimalSeparator::dsKomma);
    SetStr5(TextWahr, QStringLiteral("Ja"));
    SetStr5(TextFalsch, QStringLiteral("Nein"));
    Bytes[StringQuoteChar] = '"';
    Bytes[TextQuoteChar] = '"';
    Bytes[WeicherZeilenumbruch] = quint8(TSoftLineBreak::slbCRCRLF);
}

// --- export files --------------------------------------------------------------------------

TExportFile::TExportFile()
{
    setDefaults();
}

TExportFile::~TExportFile() = default;

// Runs in the constructor and again in Init. GUID is therefore set from construction on, and a
// later run replaces the GUID object, so a pointer to the old one must not be kept across Init.
void TExportFile::setDefaults()
{
    Feldtrennzeichen = QStringLiteral(";");
    GUID = std::make_unique<TVubGUID>();
    ExportName = QStringLiteral("Export");
}

bool TExportFile::Init()
{
    if (!inherited::Init())
        return false;
    setDefaults();
    return true;
}

void TExportFile::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    ExportName = reader.ReadString();
    Feldtrennzeichen = reader.ReadString();
    GUID = readGUIDObject(reader);
    // A column's stream data holds no link to its file, so the back pointer is set here once the
    // children are there. Children of another class are passed over.
    for (int i = 0; i < Count(); ++i)
        if (auto* column = dynamic_cast<TExportColumn*>(Items(i)))
            column->SetExportFile(this);
    // Comes last, so that a freshly loaded object counts as unchanged.
    SetModified(false);
}

void TExportFile::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteString(ExportName);
    writer.WriteString(Feldtrennzeichen);
    writer.WriteObject(GUID.get());
}

QString TExportFile::GetText(int index) const
{
    switch (index) {
    // Index -1 is answered like row 0.
    case -1:
    case 0: return ExportName;
    case 1: return Feldtrennzeichen;
    case 2: return GUID->GetGUIDString();
    default: return {};
    }
}

QString TExportFile::GetPropertyName(int index) const
{
    switch (index) {
    case -1:
    case 0: return Translate(QStringLiteral("Export Name"));
    case 1: return Translate(QStringLiteral("Feldtrennzeichen"));
    case 2: return Translate(QStringLiteral("eindeutige Id"));
    default: return {};
    }
}

void TExportFile::SetPropertyValue(int index, const QString& value)
{
    // The condition picks one field by row and assigns at most once. Row 2, the GUID, is display
    // only: an edit of it changes nothing.
    if ((index == -1 || index == 0) ? assign(ExportName, value) : (index == 1 && assign(Feldtrennzeichen, value)))
        SetModified(true);
}

// --- columns -------------------------------------------------------------------------------

TExportColumn::TExportColumn()
{
    setDefaults();
}

TExportColumn::~TExportColumn() = default;

void TExportColumn::setDefaults()
{
    GUID = std::make_unique<TVubGUID>();
    Feldname = QStringLiteral("Spalte");
    Einstellungen.SetDefaults();
    StandardInhalt.clear();
}

bool TExportColumn::Init()
{
    if (!inherited::Init())
        return false;
    setDefaults();
    return true;
}

void TExportColumn::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Feldname = reader.ReadString();
    // Taken as one block of 65 bytes without interpreting it. Out-of-range type, name and length
    // bytes are caught later by cellsOf, nameOf and Str5.
    reader.ReadBuffer(Einstellungen.Bytes.data(), TExportColumnSettings::Size);
    StandardInhalt = reader.ReadString();
    GUID = readGUIDObject(reader);
    SetModified(false);
}

void TExportColumn::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteString(Feldname);
    writer.WriteBuffer(Einstellungen.Bytes.data(), TExportColumnSettings::Size);
    writer.WriteString(StandardInhalt);
    writer.WriteObject(GUID.get());
}

// Rows 0, 1 and 8 are the same for any data type, the rows between come from the cell table. A
// "Ja/Nein" column has rows 2 and 3; its row 4 yields an empty caption.
QString TExportColumn::GetPropertyName(int index) const
{
    if (index == -1 || index == 0)
        return Translate(QStringLiteral("Feldname"));
    if (index == 1)
        return Translate(QStringLiteral("Datentyp"));
    if (index == 8)
        return Translate(QStringLiteral("Standard Inhalt"));
    const Cell* cell = cellAt(quint8(Datentyp()), index);
    return cell ? Translate(QString::fromUtf8(cell->caption)) : QString();
}

QString TExportColumn::GetText(int index) const
{
    if (index == 0)
        return Feldname;
    if (index == 1)
        return nameOf(kTypeNames, quint8(Datentyp()));
    if (index == 8)
        return StandardInhalt;
    const Cell* cell = cellAt(quint8(Datentyp()), index);
    if (!cell)
        return {};
    const auto& b = Einstellungen.Bytes;
    switch (cell->kind) {
    case CellKind::Limit: {
        const qint32 v = Einstellungen.Int(cell->offset);
        return v == -1 ? kUnbegrenzt : QString::number(v);
    }
    case CellKind::Separator: return nameOf(kSeparatorNames, b[size_t(cell->offset)]);
    case CellKind::LineBreak: return nameOf(kLineBreakNames, b[size_t(cell->offset)]);
    case CellKind::Str5: return Einstellungen.Str5(cell->offset);
    // Zero means no quote character, which is also what SetPropertyValue stores for an empty
    // input.
    case CellKind::StringQuote: return b[size_t(cell->offset)] == 0 ? QString() : charText(b[size_t(cell->offset)]);
    case CellKind::TextQuote: return charText(b[size_t(cell->offset)]);
    }
    return {};
}

// The two text rows compare their own field and return early. The other rows change bytes in the
// settings block, which is compared with its earlier state at the end, so an unknown name or an
// equal value leaves the column unmodified.
void TExportColumn::SetPropertyValue(int index, const QString& value)
{
    // Every stored change marks the column, so none is lost on save.
    const TExportColumnSettings before = Einstellungen;
    if (index == 0) {
        if (assign(Feldname, value))
            SetModified(true);
        return;
    }
    if (index == 8) {
        if (assign(StandardInhalt, value))
            SetModified(true);
        return;
    }
    auto& b = Einstellungen.Bytes;
    if (index == 1) {
        // Just the type byte changes. The limits of the former type stay in the block and show
        // again when the type is switched back.
        if (const int type = indexOf(kTypeNames, value); type >= 0)
            b[S::Datentyp] = quint8(type);
    } else if (const Cell* cell = cellAt(quint8(Datentyp()), index)) {
        const size_t at = size_t(cell->offset);
        switch (cell->kind) {
        // StrToInt runs before SetInt, so a conversion error leaves the block untouched. "12"
        // stores 12; an entered "-1" stores the same as "unbegrenzt" and is shown that way
        // afterwards.
        case CellKind::Limit: Einstellungen.SetInt(cell->offset, value == kUnbegrenzt ? -1 : StrToInt(value)); break;
        case CellKind::Separator:
            if (const int v = indexOf(kSeparatorNames, value); v >= 0)
                b[at] = quint8(v);
            break;
        case CellKind::LineBreak:
            // "Kein" is shown but not chosen here, as the format always had it.
            if (const int v = indexOf(kLineBreakNames, value, 3); v >= 0)
                b[at] = quint8(v);
            break;
        case CellKind::Str5: Einstellungen.SetStr5(cell->offset, value); break;
        case CellKind::StringQuote: b[at] = firstByte(value, 0); break;
        // An emptied text quote becomes a blank, unlike the string quote above, which becomes 0.
        case CellKind::TextQuote: b[at] = firstByte(value, ' '); break;
        }
    }
    if (Einstellungen.Bytes != before.Bytes)
        SetModified(true);
}

// The cast relies on the inherited Clone returning an object of this same class; a null result is
// passed on. The GUID and the link to the export file are not copied here.
TVubBase* TExportColumn::Clone() const
{
    auto* copy = static_cast<TExportColumn*>(inherited::Clone());
    if (!copy)
        return nullptr;
    copy->Feldname = Feldname;
    copy->Einstellungen = Einstellungen;
    copy->StandardInhalt = StandardInhalt;
    return copy;
}

void TExportColumn::SetExportFile(TExportFile* file)
{
    ExportFile = file;
}

// --- fillings -------------------------------------------------------------------------------

void TPL2ExportList::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    ExportGUID = ReadGUID(reader);
    // The stream holds the GUID alone. The pointer has to be bound again through it after loading.
    Export = nullptr;
    SetModified(false);
}

void TPL2ExportList::Save(TQivWriteReader& writer)
{
    // A bound filling takes over the current GUID of its format before writing. An unbound one
    // writes the GUID it was loaded with, so loading and saving without binding keeps the
    // reference.
    if (Export)
        ExportGUID = Export->GUID->GUID;
    inherited::Save(writer);
    WriteGUID(writer, ExportGUID);
}

bool TPL2ExportList::Init()
{
    if (!inherited::Init())
        return false;
    // The format is not owned, so the link is dropped without deleting anything.
    Export = nullptr;
    ExportGUID = TGUID();
    return true;
}

QString TPL2ExportList::GetText(int index) const
{
    if (index == -1 || index == 0)
        return Export ? Export->ExportName : kUnbound;
    if (index == 1)
        return Export ? Export->GUID->GetGUIDString() : kUnbound;
    return {};
}

void TPL2ExportField::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    SpaltenGUID = ReadGUID(reader);
    Inhalt = reader.ReadString();
    Spalte = nullptr;
    SetModified(false);
}

void TPL2ExportField::Save(TQivWriteReader& writer)
{
    // As with the list: a bound column supplies its current GUID, otherwise the loaded one is
    // written back.
    if (Spalte)
        SpaltenGUID = Spalte->GUID->GUID;
    inherited::Save(writer);
    WriteGUID(writer, SpaltenGUID);
    writer.WriteString(Inhalt);
}

bool TPL2ExportField::Init()
{
    if (!inherited::Init())
        return false;
    Spalte = nullptr;
    SpaltenGUID = TGUID();
    Inhalt.clear();
    return true;
}

QString TPL2ExportField::GetPropertyName(int index) const
{
    // Rows -1 to 1 are answered by the bound column; row 2 belongs to the filling and has its
    // caption even when unbound.
    if (index >= -1 && index <= 1)
        return Spalte ? Spalte->GetPropertyName(index) : kUnbound;
    return index == 2 ? Translate(QStringLiteral("Inhalt")) : QString();
}

QString TPL2ExportField::GetText(int index) const
{
    if (index >= -1 && index <= 1)
        return Spalte ? Spalte->GetText(index) : kUnbound;
    // An empty content shows the column's default: with StandardInhalt "0" and nothing entered the
    // row reads "0". Without a column there is no default to fall back on, and the empty content
    // is returned.
    if (index == 2)
        return Inhalt.isEmpty() && Spalte ? Spalte->StandardInhalt : Inhalt;
    return {};
}

void TPL2ExportField::SetPropertyValue(int index, const QString& value)
{
    if (index != 2)
        return;
    // Clearing a content that equals the default lets the field follow when the column's default
    // changes later. Without a bound column the value is kept as entered.
    QString inhalt = value;
    // A content equal to the default is never kept.
    if (Spalte && inhalt == Spalte->StandardInhalt)
        inhalt.clear();
    if (assign(Inhalt, inhalt))
        SetModified(true);
}

// Pointer and GUID are both copied, so the copy refers to the same column object, which neither of
// them owns.
TVubBase* TPL2ExportField::Clone() const
{
    auto* copy = static_cast<TPL2ExportField*>(inherited::Clone());
    if (!copy)
        return nullptr;
    copy->Spalte = Spalte;
    copy->SpaltenGUID = SpaltenGUID;
    copy->Inhalt = Inhalt;
    return copy;
}

// Registers the four classes that hold data; TExportBase, their common base, is not registered.
void ExportTypesInitialization()
{
    RegisterStreamClass(TExportColumn::StaticClass);
    RegisterStreamClass(TExportFile::StaticClass);
    RegisterStreamClass(TPL2ExportField::StaticClass);
    RegisterStreamClass(TPL2ExportList::StaticClass);
}
