#pragma once
// The calculation record of a Leistung or position (`TVubKalk`) and the
// calculation links (`TVubKalkLink`) that put an article of the loaded pool
// into the parts list of a position.

#include "datapool/vubBase.h"

#include <QStringList>
#include <memory>

class TVubLeistung;

// Bits of TVubKalkLink::Optionen.
enum class TVubKalkLinkOption : int {
    MengeAusVerlegeraster = 0,
};

// The surcharge slot of an index: 1 cover width, 2 cover length, 3 roof
// points; none for any other index.
template <class T>
T* MehrpreisSlot(int index, T& deckbreite, T& decklaenge, T& dachpunkte)
{
    return index == 1 ? &deckbreite : index == 2 ? &decklaenge : index == 3 ? &dachpunkte : nullptr;
}

// The surcharge rules of a calculation line: per index a flag and a take-off
// type; a type of main kind htEnde is taken from the article's calculation,
// and so are all three flags while the cover-length type holds htEnde.
struct TVubMehrpreisRegeln {
    bool MehrpreisDecklaenge = false;
    bool MehrpreisDeckbreite = false;
    bool MehrpreisDachpunkte = false;
    TMengenTyp MengenTypDecklaenge{htEnde, 0};
    TMengenTyp MengenTypDeckbreite{htEnde, 0};
    TMengenTyp MengenTypDachpunkte{htEnde, 0};

    // No flags, every type htEnde.
    void ResetRegeln();
    // Three flags, then three types, each as cover length, cover width, roof
    // points; with kantePunktIstEnde a stored main kind 15 reads as htEnde.
    void ReadRegeln(TQivWriteReader& reader, bool kantePunktIstEnde);
    void WriteRegeln(TQivWriteReader& writer) const;
    // By index with the rule of the article's calculation; another index
    // gives false or an empty type.
    bool MehrpreisVon(int index, const TVubLeistung* artikel) const;
    TMengenTyp MengenTypVon(int index, const TVubLeistung* artikel) const;
    // The values of another line as read by index, so inherited ones become own.
    void RegelnAus(const TVubMehrpreisRegeln& source, const TVubLeistung* artikel);
    // True when the slot of the index changed.
    bool StoreMehrpreis(int index, bool value);
    bool StoreMengenTyp(int index, const TMengenTyp& value);
};

class TVubKalk : public TVubBase {
    QIV_CLASS(TVubKalk, TVubBase)
public:
    static constexpr quint8 ClassVersion = 7;

    TVubKalk();

    QString Name;
    qint32 Verschnitt = 0;
    double KalkWert1 = 0;
    double KalkWert2 = 0;
    bool MehrpreisDecklaenge = false;
    TMengenTyp MengenTypDecklaenge{htDachflaechen, 1};
    bool MehrpreisDeckbreite = false;
    TMengenTyp MengenTypDeckbreite{htDachflaechen, 1};
    bool MehrpreisDachpunkte = false;
    TMengenTyp MengenTypDachpunkte{htDachflaechen, 0};
    QString Weblink;
    QString PdfLink;
    double KalkWert3 = 1.0;
    double KalkWert4 = 0;
    double Deckbreite = -1.0;
    double Decklaenge = -1.0;
    double KalkWert5 = -1.0;
    double KalkWert6 = -1.0;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool Init() override;
    [[nodiscard]] TVubBase* Clone() const override;

    void SetName(const QString& value);
    void SetVerschnitt(qint32 value);
    void SetKalkWert1(double value);
    void SetKalkWert2(double value);
    void SetKalkWert3(double value);
    void SetKalkWert4(double value);
    void SetKalkWert5(double value);
    void SetKalkWert6(double value);
    void SetMehrpreisDecklaenge(bool value);
    void SetMehrpreisDeckbreite(bool value);
    void SetMehrpreisDachpunkte(bool value);
    // Main kind 0 becomes main kind 1, sub-kind 1.
    void SetMengenTypDecklaenge(const TMengenTyp& value);
    void SetMengenTypDeckbreite(const TMengenTyp& value);
    void SetMengenTypDachpunkte(const TMengenTyp& value);
    void SetWeblink(const QString& value);
    void SetPdfLink(const QString& value);
    void SetDeckbreite(double value);
    void SetDecklaenge(double value);

    // By index (1 cover width, 2 cover length, 3 roof points); another index
    // gives false or an empty type.
    bool GetMehrpreis(int index) const;
    TMengenTyp GetMengenTyp(int index) const;

private:
    void setDefaults();
    template <class T>
    void set(T& field, const T& value);
};

class TVubKalkLink : public TVubBase, public TVubMehrpreisRegeln {
    QIV_CLASS(TVubKalkLink, TVubBase)
public:
    static constexpr quint8 ClassVersion = 7;

    TVubKalkLink();

    // TVubKalkLinkOption bits.
    quint8 Optionen = 0;
    double Faktor = 1.0;
    std::unique_ptr<QStringList> Text;
    std::unique_ptr<QStringList> Text2;
    // An article of the loaded pool; not owned.
    TVubLeistung* Artikel = nullptr;
    double Wert = 0;
    TGUID GUID;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool Init() override;
    // The article's name, or "<kein Artikel>"; other columns empty.
    QString GetText(int index) const override;
    [[nodiscard]] TVubBase* Clone() const override;

    double GetFaktor() const { return Faktor; }
    void SetFaktor(double value);
    void SetWert(double value);
    // Always marks the link modified.
    void SetArtikel(TVubLeistung* artikel);
    void SetMengeAusVerlegeraster(bool value);
    bool MengeAusVerlegeraster() const;
    QStringList& GetTextList();
    QStringList& GetText2List();

    // Flags follow the article's calculation while the cover-length type
    // holds htEnde; each type follows it while its own slot holds htEnde.
    bool GetMehrpreis(int index) const;
    TMengenTyp GetMengenTyp(int index) const;
    void SetMehrpreis(int index, bool value);
    void SetMengenTyp(int index, const TMengenTyp& value);

    // The key of the saved article prices for the article with its current
    // choice; 0 without an article or with an incomplete choice.
    qint32 GetArtikelKey() const;

private:
    void setDefaults();
};

// The text of a line list as stored: every line followed by CR LF.
QString LinesToText(const QStringList& lines);
// Split at CR LF, LF or CR; a final line break makes no empty line.
QStringList TextToLines(const QString& text);
