#pragma once
// Suppliers: `TVubSLieferant` with its main address and further addresses
// (`TVubAdresse`), and the bare `TVubStammBase` that serves as their list.
// The records are data-pool objects, stored as one object stream in the
// supplier list file; the user interface edits them in panels it creates
// through the editor hooks below.

#include "datapool/vubBase.h"

#include <QStringList>

#include <array>
#include <functional>

// Price-request system codes; the index into PreisanfrageSystemNamen.
enum TPreisanfrageSystem : quint8 {
    psUnbekannt = 0,
    psObis = 1,        // online ordering system of the wholesaler library
    psSylvestrix = 2,  // file exchange with a wholesaler program
    psIdsConnect = 3,  // basket exchange with a web shop
};
constexpr int PreisanfrageSystemAnzahl = 13;
// "Unbekannt", ..., then "Reserviert" nine times.
extern const std::array<QString, PreisanfrageSystemAnzahl> PreisanfrageSystemNamen;

class TVubStammBase : public TVubBase {
    QIV_CLASS(TVubStammBase, TVubBase)
public:
    void DescribeXML(pugi::xml_node node) const override;
    void SetPropertyValue(int index, const QString& value) override;
};

class TVubAdresse : public TVubStammBase {
    QIV_CLASS(TVubAdresse, TVubStammBase)
public:
    static constexpr int FeldAnzahl = 16;
    using TFelder = std::array<QString, FeldAnzahl>;

    // Name1, Name2, Name3, Strasse, PLZ, Ort, Postfach, PostfachPLZ,
    // Telefon1, Telefon2, Telefax, Mobil, EMail1, EMail2, URL, Bemerkung:
    // the stream order and the order the editor takes them back in.
    TFelder Felder;
    enum Feld { Name1, Name2, Name3, Strasse, PLZ, Ort, Postfach, PostfachPLZ, Telefon1, Telefon2, Telefax,
                Mobil, EMail1, EMail2, URL, Bemerkung };

    const QString& Get(Feld feld) const { return Felder[feld]; }
    // Assigns only a different text, then marks this object and its children.
    void Set(Feld feld, const QString& value);

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    void ShowEditor(QObject* parent) override;
    void CloseEditor() override;
};

// What the supplier editor hands back when it closes.
struct TLieferantEditorWerte {
    QString Lieferantennummer;
    QString Kundennummer;
    int PreisanfrageSystem = 0;
    QString Server;
    QString Proxy;
    QString Mandant;
    QString Betrieb;
    QString Benutzer;
    QString Kennwort;
    QString ArtNrDatei;
    QString Austauschverzeichnis;
    qint32 Timeout = 0;
};

class TVubSLieferant : public TVubStammBase {
    QIV_CLASS(TVubSLieferant, TVubStammBase)
public:
    static constexpr quint8 ClassVersion = 5;

    TVubSLieferant();
    ~TVubSLieferant() override;

    QString Lieferantennummer;
    QString Kundennummer;
    std::unique_ptr<TVubAdresse> Anschrift;     // never none
    std::unique_ptr<TVubStammBase> Anschriften; // further TVubAdresse, never none
    QString Server;
    QString Proxy;
    QString Reserve; // kept, never edited
    QString Mandant;
    QString Betrieb;
    QString Benutzer;
    // In plain text in memory only; the file names the keyring entry.
    QString Kennwort;
    QString ArtNrDatei;
    quint8 PreisanfrageSystem = psUnbekannt;
    QString Austauschverzeichnis;
    qint32 Timeout = 100;
    // The keyring entry of Kennwort, made at the first save with a password.
    QString KennwortSchluessel;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool IsModified() const override;
    bool Init() override;
    void ShowEditor(QObject* parent) override;
    void CloseEditor() override;

    QString Name() const { return Anschrift->Get(TVubAdresse::Name1); }

    void SetLieferantennummer(const QString& value);
    void SetKundennummer(const QString& value);
    void SetServer(const QString& value);
    void SetProxy(const QString& value);
    void SetReserve(const QString& value);
    void SetMandant(const QString& value);
    void SetBetrieb(const QString& value);
    void SetBenutzer(const QString& value);
    void SetKennwort(const QString& value);
    // Keeps the file name only.
    void SetArtNrDatei(const QString& value);
    void SetPreisanfrageSystem(quint8 value);
    void SetAustauschverzeichnis(const QString& value);
    void SetTimeout(qint32 value);

    // Takes the editor's values through the setters; Reserve stays, and the
    // password is dropped for the web shop, which logs in by itself.
    void UebernimmWerte(const TLieferantEditorWerte& werte);

private:
    void setDefaults();
    void setText(QString& field, const QString& value);
};

// Keeps only the children of class T: the others are freed and empty
// entries dropped, so that a list position is the position of its record.
template <class T>
void NurEintraegeVon(TQivPersistent& liste)
{
    liste.FreeThat([](TQivPersistent* kind) { return !dynamic_cast<T*>(kind); });
    for (int i = liste.Count(); i-- > 0;)
        if (!liste.Items(i))
            liste.Extract(i);
}

// The exchange folder of a new supplier, with a trailing separator: a
// folder of the user's own ("Austausch" in the per-user data folder), never
// a folder every user may write such as the temporary folder.
QString StandardAustauschverzeichnis();

// --- the editor panels the user interface builds --------------------------

class TAdressEditorPanel : public TVubEditorPanel {
public:
    virtual TVubAdresse::TFelder Werte() const = 0;
};
class TLieferantEditorPanel : public TVubEditorPanel {
public:
    virtual TLieferantEditorWerte Werte() const = 0;
};
// Set by the user interface; without them a record shows no editor.
extern std::function<std::unique_ptr<TAdressEditorPanel>(TVubAdresse& adresse, QObject* host)> AdressEditorHook;
extern std::function<std::unique_ptr<TLieferantEditorPanel>(TVubSLieferant& lieferant, QObject* host)>
    LieferantEditorHook;

// Unit start: registers the three classes in their order.
void VubStammTypesInitialization();
