#pragma once
// `TVubLeistung`: one service or article of the data pool ("Leistung /
// Artikel") with its texts, times, price unit, the global variant lists that
// apply, exclusion and price rules, calculation record and links, pictures
// and scripts; and the choice of one variant per list (the working state
// that positions store as a combination number).
//
// Records of later parts (maker article numbers, individual fields, filters,
// sort orders, run-time objects) are held as data-pool objects and passed
// through unchanged.

#include "datapool/vubBase.h"
#include "datapool/vubContainer.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

struct TVariantChoice;

class TVubHerstellerArtikelnummer;
class TVubKalk;
class TVubPicture;
class TVubPosition;
class TCADBase;
class TVubVariant;
class TVubVariantList;
struct TVubGrafik;

// Bits of TVubLeistung::LeistungFlags.
enum class TVubLeistungFlag : int {
    FuerNeubau = 0,
    FuerBestand = 1,
    NeuWaehlen = 2,
};

// A data-pool record with 64-bit bounds.
class TVubInt64FromTo : public TVubBase {
    QIV_CLASS(TVubInt64FromTo, TVubBase)
public:
    qint64 From = 0;
    qint64 To = 0;
};

// The combination numbers of one variant.
class TVubVariantRange : public TVubInt64FromTo {
    QIV_CLASS(TVubVariantRange, TVubInt64FromTo)
public:
    TVubVariant* Variant = nullptr; // not owned
};

// One range per variant of a list, in list order.
class TVubVariantRangeList : public TVubBase {
    QIV_CLASS(TVubVariantRangeList, TVubBase)
public:
    TVubVariantList* VariantList = nullptr; // not owned
    TVubVariantRange* Range(int index) const;
};

// One range list per variant list of a Leistung, in its order.
class TVubMasterVariantRangeList : public TVubBase {
    QIV_CLASS(TVubMasterVariantRangeList, TVubBase)
public:
    TVubVariantRangeList* RangeList(int index) const;
};

// A picture definition: exclusion items naming variants, and the picture
// that stands for a choice holding one variant of each item.
class TVubPicDef : public TVubExcludeList {
    QIV_CLASS(TVubPicDef, TVubExcludeList)
public:
    TGUID PictureGUID;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool Init() override;
    [[nodiscard]] TVubBase* Clone() const override;
    // None when the GUID is zero or not in the pool's picture index.
    TVubPicture* GetPicture() const;
};

class TVubPicDefList : public TVubBase {
    QIV_CLASS(TVubPicDefList, TVubBase)
};

class TVubLeistung : public TVubBase {
    QIV_CLASS(TVubLeistung, TVubBase)
public:
    static constexpr quint8 ClassVersion = 27;
    using ChangeEvent = std::function<void(TVubLeistung* sender)>;

    TVubLeistung();
    ~TVubLeistung() override;

    QString Name;
    QString UntranslatedName;
    QString Mengeneinheit;
    double LeistungWert1 = 0;
    QString Artikelnummer;
    QString Langtext;
    TMengenTyp MengenTyp;
    double Baustellenzeit = 0;
    double Werkstattzeit = 0;
    double Preiseinheit = 1.0;
    double Grundwert = 0;
    // LeistungWert2 to LeistungWert8 at 0 to 6.
    double LeistungWert2bis8[7] = {};
    std::unique_ptr<TVubKalk> Kalk;
    double LeistungWert9 = 0;
    double LeistungWert10 = 0;
    quint8 Positionstyp = 0;
    double LeistungWert11 = 0;
    // Global variant lists, borrowed; an entry that did not resolve is none.
    QList<TVubVariantList*> VariantLists;
    // Children are TVubExcludeList.
    std::unique_ptr<TVubBase> Ausschluesse;
    // One per working list, in its order; borrowed.
    QList<TVubVariant*> ChosenVariants;
    QStringList Script;
    QStringList Script2;
    QList<TVubVariantList*> WorkingLists;
    ChangeEvent OnChange;
    bool Zuordnung = false;
    TMengenTyp ZuordnungTyp;
    QString LeistungText1;
    bool KombinationenErlaubt = true;
    // TVubLeistungFlag bits; the others are kept.
    quint8 LeistungFlags = 0;
    std::unique_ptr<TVubBase> Herstellerartikel;
    TGUID GUID;
    TGUID BildVariantenliste;
    // The main picture: one of the pool's picture index, or OwnPicture.
    TVubPicture* Picture = nullptr;
    std::unique_ptr<TVubPicture> OwnPicture;
    TVubPicture* Picture2 = nullptr;
    TGUID Picture2GUID;
    TGUID PictureGUID;
    // The preview: the pool's picture of PictureGUID when it has one (looked
    // up once), else one made from the main picture and owned.
    TVubPicture* VorschauAusPool = nullptr;
    bool VorschauGesucht = false;
    std::unique_ptr<TVubPicture> Vorschaubild;
    std::unique_ptr<TVubBase> IndividualFields;
    std::unique_ptr<TVubMasterVariantRangeList> Kombinationstabelle;
    std::unique_ptr<TVubBase> RuntimeObject;
    std::unique_ptr<TVubBase> Filter;
    QString DatanormZusatz;
    std::unique_ptr<TVubBase> SortOrder;
    QString LeistungText2;
    std::unique_ptr<TVubBase> PicDefs;
    bool InCreatePos = false;
    TVubVariant* LetzteErlaubteVariante = nullptr;
    // The variants the pre-script's last run chose from its take-off object
    // (run time only): they are this position's, over any remembered one,
    // and never remembered themselves.
    QList<TVubVariant*> SkriptVarianten;
    QString LeistungText3;
    QString LeistungText4;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool IsModified() const override;
    bool Init() override;
    // The variant of the list that the pre-script chose; none.
    TVubVariant* SkriptVariante(const TVubVariantList* list) const;
    void SaveToXML(pugi::xml_node parent) override;
    QString GetText(int index) const override;
    [[nodiscard]] TVubBase* Clone() const override;

    // Each stores only a different value, then marks modified and calls OnChange.
    void SetName(const QString& value);
    void SetMengeneinheit(const QString& value);
    void SetArtikelnummer(const QString& value);
    void SetLangtext(const QString& value);
    void SetMengenTyp(const TMengenTyp& value);
    void SetBaustellenzeit(double value);
    void SetWerkstattzeit(double value);
    void SetGrundwert(double value);
    void SetZuordnung(bool value);
    void SetZuordnungTyp(const TMengenTyp& value);
    void SetPositionstyp(quint8 value);
    void SetDatanormZusatz(const QString& value);
    void SetLeistungText2(const QString& value);
    // Index 1 to 11; another index does nothing.
    void SetLeistungWert(int index, double value);
    double GetLeistungWert(int index) const;
    // Frees the previous calculation.
    void SetKalk(TVubKalk* kalk);
    bool GetLeistungFlag(TVubLeistungFlag flag) const;

    TVubKalk* GetKalk();
    QString GetGUIDString() const;
    // The values of the calculation by index (1 cover width, 2 cover length,
    // 3 roof points), those of an empty calculation while none exists.
    bool GetKalkMehrpreis(int index) const;
    TMengenTyp GetKalkMengenTyp(int index) const;

    // The main picture of the current choice (possibly none).
    TVubPicture* GetPicture();
    // The price of the current choice from the maker articles or the price rules.
    double GetPreis();
    bool HasPicDefs() const { return PicDefs != nullptr; }
    // Created empty on first use.
    TVubPicDefList* GetPicDefs();
    bool HasIndividualFields() const;
    bool HasFilter() const;
    // Created empty on first use.
    TVubBase* GetFilterList();
    // The links of the filters that fit the current choice (all of them while
    // the choice is incomplete), grouped by document list; the caller owns it.
    std::unique_ptr<TVubBase> GetDokumentGruppen();
    void BindIndividualFields();

    // --- the choice of variants ---
    bool AllListsChosen() const;
    void ResetVarianten();
    void SelectVariant(TVubVariant* variant);
    bool IsVariantAllowed(const TVubVariant* variant) const;
    // The first chosen variant of the list; none for none.
    TVubVariant* GetSelectedVariant(const TVubVariantList* list) const;
    void TruncateWorkingLists(int index, TVubVariantList* list);
    // Names of allowed variants to allowedItems (with the variants), the
    // others to otherItems; all to allowedItems when none is allowed.
    struct VariantItems {
        QStringList Names;
        QList<TVubVariant*> Variants;
        void clear() { Names.clear(); Variants.clear(); }
    };
    bool FillVariantItems(TVubVariantList* list, VariantItems& allowedItems, VariantItems* otherItems,
                          bool addToWorkingLists);
    TVubVariantList* FindVariantListByName(const QString& name) const;
    void FillOpenVariantLists(QStringList& names, QList<TVubVariantList*>* lists = nullptr) const;
    qint64 GetKombinationsanzahl();
    qint64 GetVariantenindex();
    void SetVariantenindex(qint64 index);
    QString GetVariantencode() const;
    void SetVariantencode(const QString& code);
    QString GetHAN() const;
    // The smallest combination number above `after` whose variants are all
    // allowed, which is then the choice; -1 and no choice when there is none
    // or when FindFirstAllowedSchritte variants were tried without result.
    qint64 FindFirstAllowedIndex(qint64 after);
    static constexpr qint64 FindFirstAllowedSchritte = 200000;

    // --- maker article numbers ---
    // Created empty on first use.
    TVubBase* GetHerstellerArtikelListe();
    // The record of the chosen coded variants; none while a list is open.
    TVubHerstellerArtikelnummer* FindHerstellerArtikel() const;
    // "-1" while a list is open, empty without a matching record.
    QString GetHerstellerArtikelnummer() const;
    // The article number of the choice: the maker article's when there is
    // one, else Artikelnummer followed by the codes of the chosen variants.
    QString GetArtikelnummer() const;
    double GetArtikelGewicht() const;

    // --- long texts and field values ---
    // The template (Langtext or Name) expanded for the current choice into
    // the lines of strings.
    void GetLangtext(QStringList& strings, bool useLangtext, bool dollarErsetzen, bool standardText);
    // The position name: the Name expanded on one line.
    QString GetName();
    // The template with its variant, individual-field and article
    // placeholders replaced, passed through the long-text expansion until it
    // settles.
    QString GetFeldwert(const QString& templ, bool anzeige, bool zeilenumbruchGanz, bool roh);

    // --- lookups ---
    void ResetVariantenlisten();
    // The maker article or the price group that prices the choice; none when
    // neither applies. Raises EVariantError while a list is open.
    TVubBase* GetPreisObjekt() const;
    // The remembered choices and defaults applied; the variant dialog asks for
    // what stays open. False when nothing was left to ask.
    bool ChooseVariants(QList<TVariantChoice>* choices);
    // The position of the Leistung for the object (or none), filled into
    // position when given; none when cancelled or nothing came out.
    TVubPosition* CreatePos(QList<TVariantChoice>* keys, TCADBase* objekt, TVubPosition* position,
                                  bool immerFragen, bool dollarErsetzen, bool zusatzfelder, bool standardText);
    TVubPicture* GetVorschaubild();
    void FreeVorschaubild();
    QString GetDatanormName();
    void SetModifiedAll(bool value) override;

private:
    void setDefaults();
    void changed();
    template <class T>
    void set(T& field, const T& value);
    void buildKombinationstabelle();
    int workingIndexOf(const TVubVariant* variant) const;
    void copyTo(TVubLeistung& copy) const;
    // The code of the chosen coded variants; false while a list is open.
    bool herstellerCode(QString& code) const;
    // The picture that the individual field "Bild001" names; none without.
    TVubPicture* bildAusFeld();
    QString m_bildAusFeld;
    // The last long text stopped at the pass limit.
    bool m_langtextUnsettled = false;
};

// A reference between two records of an object stream: First names the
// source; Objekt or, without it, Second the target.
class TVubExternalReference : public TVubBase {
    QIV_CLASS(TVubExternalReference, TVubBase)
public:
    TGUID First;
    TGUID Second;
    TVubBase* Objekt = nullptr; // read from the stream: owned, else borrowed

    TVubExternalReference();
    ~TVubExternalReference() override;
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool Init() override;
    [[nodiscard]] TVubBase* Clone() const override;
    // Gives the object read with the reference to the caller; none when the
    // reference does not own one.
    TVubBase* TakeObjekt();

private:
    std::unique_ptr<TVubBase> m_owned;
};
