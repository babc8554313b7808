#pragma once
// Variant lists and variants: a variant list (`TVubVariantList`) is one
// property of a service with its possible values, a variant (`TVubVariant`)
// one value with its code. An execution (`TVubAusfuehrung`) is a variant that
// links another Leistung whose calculation joins the position; a Leistung
// variant (`TVubLeistungsVariant`) links one that becomes a sub-position.

#include "datapool/vubBase.h"
#include "datapool/vubKalk.h"

#include <QByteArray>
#include <functional>

class TVubLeistung;
class TVubPicture;
class TVubVariant;

// Bits of TVubVariantList::ListFlags.
enum class TVubVariantListFlag : int {
    Locked = 0, // the preset variant is shown but cannot be changed
    Coded = 1,  // the list takes part in the combination number and the code
    Preset = 2, // the variant of PresetVariantGUID is chosen without asking
};

// Bits of TVubVariant::Options.
enum class TVubVariantOption : int {
    HasValue = 0,
};

// Bits of TVubAusfuehrung::Optionen.
enum class TVubAusfuehrungOption : int {
    MengeAusVerlegeraster = 0,
};

class TVubVariantList : public TVubBase {
    QIV_CLASS(TVubVariantList, TVubBase)
public:
    static constexpr quint8 ClassVersion = 6;
    using NameChangeEvent = std::function<void(TVubVariantList* sender, const QString& oldName, const QString& newName)>;

    TVubVariantList();

    // TVubVariantListFlag bits; stored as int32 of which the first byte counts.
    quint8 ListFlags = 0;
    QString Name;
    // The stored name while Name shows a translation.
    QString UntranslatedName;
    // Stands for the list when none of its variants is chosen; its length is
    // the code width of the list.
    QString DefaultCode;
    NameChangeEvent OnNameChange;
    TGUID GUID;
    // Run-time only, never stored.
    TGUID PresetVariantGUID;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool Init() override;
    void SaveToXML(pugi::xml_node parent) override;
    QString GetText(int index) const override;
    [[nodiscard]] TVubBase* Clone() const override;

    void SetName(const QString& text);
    void SetDefaultCode(const QString& text);
    using TVubBase::GetFlag;
    using TVubBase::SetFlag;
    bool GetFlag(TVubVariantListFlag flag) const;
    void SetFlag(TVubVariantListFlag flag, bool value);
    TVubVariant* FindVariantByGUID(const TGUID& guid) const;
    QString GetGUIDString() const;

private:
    void setDefaults();
};

class TVubAusfuehrungsliste : public TVubVariantList {
    QIV_CLASS(TVubAusfuehrungsliste, TVubVariantList)
public:
    TVubAusfuehrungsliste();
    bool Init() override;

private:
    void setDefaults();
};

class TVubVariant : public TVubBase {
    QIV_CLASS(TVubVariant, TVubBase)
public:
    static constexpr quint8 ClassVersion = 8;

    TVubVariant();

    TGUID PictureGUID;
    QString Name;
    QString UntranslatedName;
    QString Code;
    QString Remark;
    // Replaces the name in long texts.
    QString LangtextName;
    TGUID GUID;
    // TVubVariantOption bits.
    quint16 Options = 0;
    QString Description;
    // The list that holds the variant; set when the pool is loaded, not owned.
    TVubVariantList* VariantList = nullptr;
    // Pictures of old records as stored: the embedded JPEG bytes of version 0
    // (registered in the pool's pictures when read) and the picture index of
    // versions 1 and 2 (-1: none); PictureGUID names the picture then.
    QByteArray EmbeddedPicture;
    qint32 OldPictureIndex = -1;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool Init() override;
    void SaveToXML(pugi::xml_node parent) override;
    QString GetText(int index) const override;
    [[nodiscard]] TVubBase* Clone() const override;

    void SetName(const QString& text);
    void SetCode(const QString& text);
    // 0 when absent; setting 0 removes it.
    double GetValue() const;
    void SetValue(double value);
    bool GetOption(TVubVariantOption option) const;
    void SetOption(TVubVariantOption option, bool value);
    QString GetLangtextName() const;
    QString GetDescription() const { return Description; }
    QString GetGUIDString() const;
    // The picture of the pool's picture index with PictureGUID; none when absent.
    TVubPicture* GetPicture() const;

private:
    void setDefaults();
    void adoptOldPicture();
    double m_value = 0;
};

class TVubAusfuehrung : public TVubVariant, public TVubMehrpreisRegeln {
    QIV_CLASS(TVubAusfuehrung, TVubVariant)
public:
    static constexpr quint8 ClassVersion = 10;

    TVubAusfuehrung();

    // TVubAusfuehrungOption bits.
    quint8 Optionen = 0;
    // The linked Leistung of the loaded pool; not owned, found again by ResolveArtikel.
    TVubLeistung* Artikel = nullptr;
    // Older records: index or name checksum of the Leistung; -1: found by ArtikelGUID.
    qint32 ArtikelId = -1;
    TGUID ArtikelGUID;
    QString Text;
    QString Text2;
    double Faktor = 1.0;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool Init() override;
    [[nodiscard]] TVubBase* Clone() const override;
    virtual void SetText(const QString& text);
    virtual void SetText2(const QString& text);
    // Sets Artikel from the stored identification in the pool's article index.
    virtual void ResolveArtikel();

    void SetArtikel(TVubLeistung* leistung);
    void SetFaktor(double value);
    // Index 1 cover width, 2 cover length, 3 roof points; others do nothing.
    void SetMehrpreis(int index, bool value);
    void SetMengenTyp(int index, const TMengenTyp& typ);
    // The values by index with the rule of the linked Leistung's calculation;
    // another index gives false or an empty type.
    bool GetMehrpreis(int index) const;
    TMengenTyp GetMengenTyp(int index) const;
    bool MengeAusVerlegeraster() const;

private:
    void setDefaults();
    void copyTo(TVubAusfuehrung& copy) const;
};

class TVubLeistungsVariant : public TVubAusfuehrung {
    QIV_CLASS(TVubLeistungsVariant, TVubAusfuehrung)
public:
    TVubLeistungsVariant();

    void Load(TQivWriteReader& reader) override;
    bool Init() override;
    // The name, else the linked Leistung's, else "Eigenschaft".
    QString GetText(int index) const override;
    [[nodiscard]] TVubBase* Clone() const override;
    // By GUID only, among the Leistungen of the pool's containers and Leistung pool.
    void ResolveArtikel() override;
    // The Artikel's position with the variant's links and sub-positions;
    // none without Artikel.
    class TVubPosition* CreatePos(QList<struct TVariantChoice>* keys, class TCADBase* objekt, class TVubPosition* position);

private:
    void setDefaults();
};
