#pragma once
// Individual fields: named properties a pool defines for its Leistungen
// (roof-window sizes, a discount group, a weight). The pool describes each
// field once; a Leistung holds values for some of them, and a value may
// depend on the chosen variants through value elements with cascade filters.

#include "datapool/vubFilter.h"
#include "datapool/vubGUID.h"

#include <QStringList>
#include <memory>

class TVubIFDataField;
class TVubLeistung;

// TVubIFFieldDes::Datentyp.
enum : quint8 { iftString = 0, iftInteger = 1, iftDouble = 2, iftWerteliste = 3 };

// The type names lists show; empty for other values.
QString IFTypeName(quint8 datentyp);

class TVubIFFieldDes : public TVubBase {
    QIV_CLASS(TVubIFFieldDes, TVubBase)
public:
    static constexpr quint8 ClassVersion = 3;

    TVubIFFieldDes();
    ~TVubIFFieldDes() override;
    // A built-in description: type text, the default value, option bit 0.
    static std::unique_ptr<TVubIFFieldDes> CreateBuiltIn(const TGUID& guid, const QString& name,
                                                         const QString& defaultText);

    QString Name;
    quint16 Optionen = 0;
    std::unique_ptr<TVubGUID> GUID;
    std::unique_ptr<TVubIFDataField> Standardwert;
    quint8 Datentyp = iftString;
    QString Zusatztext;
    qint32 Kennzahl = 3;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool Init() override;
    QString GetText(int index) const override;

    // Created empty on first use.
    QStringList& GetWerteliste();
    const QStringList* Werteliste() const { return m_werteliste.get(); }
    // The CRC of the GUID text, by which values name the description.
    qint32 Id() const;

    static TVubIFFieldDes* FindByGUID(const TVubBase* list, const TGUID& guid);

private:
    void setDefaults();
    std::unique_ptr<QStringList> m_werteliste;
};

class TVubIFFieldDesList : public TVubBase {
    QIV_CLASS(TVubIFFieldDesList, TVubBase)
};

// One value, held as its description's type says.
class TVubIFDataField : public TVubBase {
    QIV_CLASS(TVubIFDataField, TVubBase)
public:
    static constexpr quint8 ClassVersion = 2;

    TVubIFDataField() = default;
    explicit TVubIFDataField(TVubIFFieldDes* beschreibung) : Beschreibung(beschreibung) {}

    TVubIFFieldDes* Beschreibung = nullptr; // not owned
    // The stored identifier until ResolveBeschreibung.
    qint32 BeschreibungId = 0;
    QString Text;      // type 0
    qint32 Integer = 0; // types 1 and 3
    double Double = 0;  // type 2

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    [[nodiscard]] TVubBase* Clone() const override;

    quint8 Datentyp() const { return Beschreibung ? Beschreibung->Datentyp : m_storedType; }
    qint32 AsInteger() const;
    QString AsText() const;
    void SetAsText(const QString& text);
    void ResolveBeschreibung();

private:
    quint8 m_storedType = 0xFF;
};

// An identifier of a stored value: a position in the pool's descriptions
// (older files), else the description with that Id.
TVubIFFieldDes* ResolveFieldDescription(qint32 id);

class TVubFilterDataElement : public TVubBase {
    QIV_CLASS(TVubFilterDataElement, TVubBase)
public:
    TVubFilterDataElement();
    ~TVubFilterDataElement() override;

    std::unique_ptr<TVubIFDataField> Wert;
    std::unique_ptr<TVubKaskadeFilter> Filter;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    QString GetText(int index) const override;
    [[nodiscard]] TVubBase* Clone() const override;
    bool Matches(qint64 index);
    void Bind(TVubLeistung* leistung);
};

class TVubFilterDataElementList : public TVubBase {
    QIV_CLASS(TVubFilterDataElementList, TVubBase)
};

// The value of one field for a Leistung.
class TVubIndividualFeld : public TVubBase {
    QIV_CLASS(TVubIndividualFeld, TVubBase)
public:
    static constexpr quint8 ClassVersion = 1;

    TVubIndividualFeld();
    ~TVubIndividualFeld() override;

    TVubLeistung* Leistung = nullptr;
    TVubIFFieldDes* Beschreibung = nullptr;
    qint32 BeschreibungId = 0;
    std::unique_ptr<TVubIFDataField> Wert;
    std::unique_ptr<TVubFilterDataElementList> Elemente;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    QString GetText(int index) const override;
    [[nodiscard]] TVubBase* Clone() const override;

    // Own value, else the description's default; none without either.
    TVubIFDataField* GetWert() const;
    // The value of the first element matching combination index; -1 takes none.
    TVubIFDataField* GetWertFuer(qint64 index);
    QString GetWertText() const;
    void Bind(TVubLeistung* leistung);
};

class TVubIndividualFeldListe : public TVubBase {
    QIV_CLASS(TVubIndividualFeldListe, TVubBase)
public:
    TVubIndividualFeldListe() = default;
    explicit TVubIndividualFeldListe(TVubLeistung* leistung) : Leistung(leistung) {}

    TVubLeistung* Leistung = nullptr;

    [[nodiscard]] TVubBase* Clone() const override;
    TVubIndividualFeld* FindEntry(const TVubIFFieldDes* beschreibung) const;
    TVubIndividualFeld* FindByName(const QString& name) const;
    TVubIFDataField* FindValue(const TVubIFFieldDes* beschreibung, qint64 index) const;
    QString GetValueText(const TVubIFDataField* value) const;
    QString GetFieldText(const TVubIFFieldDes* beschreibung) const;
    void Bind(TVubLeistung* leistung);
};
