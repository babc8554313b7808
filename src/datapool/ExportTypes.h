#pragma once
// User-defined field-separated export formats: an export file with its
// columns (field name, data type with its format limits, default content),
// and a pool's filling of such a format with the content of each column.
// They reach the system only through object streams and are edited as
// property lists.

#include "datapool/vubGUID.h"

#include <array>
#include <memory>

enum class TExportFieldType : quint8 { eftInteger, eftCardinal, eftDouble, eftBoolean, eftstring, eftText };
enum class TMyDecimalSeparator : quint8 { dsPunkt, dsKomma, dsNone };
enum class TSoftLineBreak : quint8 { slbCRCRLF, slbCR, slbLF, slbNone };

class TExportBase : public TVubBase {
    QIV_CLASS(TExportBase, TVubBase)
};

class TExportFile : public TExportBase {
    QIV_CLASS(TExportFile, TExportBase)
public:
    TExportFile();
    ~TExportFile() override;

    std::unique_ptr<TVubGUID> GUID;
    QString ExportName;
    QString Feldtrennzeichen;
    // Children: the columns (TExportColumn) in column order.

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool Init() override;
    QString GetText(int index) const override;
    QString GetPropertyName(int index) const override;
    void SetPropertyValue(int index, const QString& value) override;

private:
    void setDefaults();
};

// The 65-byte settings block of a column, byte for byte as stored: the
// members of every data type side by side.
struct TExportColumnSettings {
    static constexpr int Size = 65;
    enum Offset : int {
        Datentyp = 0, IntMaxLaenge = 1, IntFesteLaenge = 5, CardMaxLaenge = 9, CardFesteLaenge = 13,
        StellenVorKomma = 17, Dezimaltrennzeichen = 21, Nachkommastellen = 22, TextWahr = 26, TextFalsch = 32,
        StringQuoteChar = 38, StringMaxLaenge = 39, StringFesteLaenge = 43, TextQuoteChar = 47, MaxTextlaenge = 48,
        WeicherZeilenumbruch = 52, MaxZeilenlaenge = 53, FesteZeilenlaenge = 57, MaxZeilenanzahl = 61,
    };
    std::array<quint8, Size> Bytes{};

    qint32 Int(int offset) const;
    void SetInt(int offset, qint32 value);
    // A string[5]: length byte and five character bytes; a shorter text
    // leaves the bytes behind it as they were.
    QString Str5(int offset) const;
    void SetStr5(int offset, const QString& text);
    // Zeroed, then the defaults of a new column.
    void SetDefaults();
};

class TExportColumn : public TExportBase {
    QIV_CLASS(TExportColumn, TExportBase)
public:
    TExportColumn();
    ~TExportColumn() override;

    std::unique_ptr<TVubGUID> GUID;
    TExportFile* ExportFile = nullptr; // not owned
    QString Feldname;
    TExportColumnSettings Einstellungen;
    QString StandardInhalt;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool Init() override;
    QString GetText(int index) const override;
    QString GetPropertyName(int index) const override;
    // A limit that is neither "unbegrenzt" nor a decimal integer raises the
    // conversion error and keeps its value.
    void SetPropertyValue(int index, const QString& value) override;
    [[nodiscard]] TVubBase* Clone() const override;

    TExportFieldType Datentyp() const { return TExportFieldType(Einstellungen.Bytes[0]); }
    // Does not mark the column modified.
    void SetExportFile(TExportFile* file);

private:
    void setDefaults();
};

class TPL2ExportList : public TExportBase {
    QIV_CLASS(TPL2ExportList, TExportBase)
public:
    TExportFile* Export = nullptr; // not owned
    TGUID ExportGUID;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool Init() override;
    QString GetText(int index) const override;
};

class TPL2ExportField : public TExportBase {
    QIV_CLASS(TPL2ExportField, TExportBase)
public:
    TExportColumn* Spalte = nullptr; // not owned
    TGUID SpaltenGUID;
    // Empty: the column's StandardInhalt.
    QString Inhalt;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool Init() override;
    QString GetText(int index) const override;
    QString GetPropertyName(int index) const override;
    void SetPropertyValue(int index, const QString& value) override;
    [[nodiscard]] TVubBase* Clone() const override;
};

void ExportTypesInitialization();
