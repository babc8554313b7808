/*
 * Keeps suppliers and their addresses as versioned stream records. Load reads the fields in
 * exactly the order Save writes them, and the class version decides which of them an older stream
 * contains. Edits go through setters that mark a record as modified when a value really differs;
 * closing an editor panel feeds its values through the same setters. The password takes a separate
 * path: Save puts it into the keyring and writes a reference, which Load resolves again.
 */
#include "trade/vubStammTypes.h"

#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/SecretStore.h"
#include "foundation/platformPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

QIV_DEFINE_CLASS(TVubStammBase);
QIV_DEFINE_CLASS(TVubAdresse);
QIV_DEFINE_CLASS(TVubSLieferant);

namespace {
// Stands before PreisanfrageSystemNamen because that table copies it during static initialization,
// which runs from top to bottom within a source file.
const QString kReserviert = QStringLiteral("Reserviert");
// What the stream holds in place of a password: this prefix and the
// name of the keyring entry.
const QString kKeyringVerweis = QStringLiteral("keyring:");

// An object read where a record must be: anything else is dropped.
template <class T>
std::unique_ptr<T> LeseTeil(TQivWriteReader& reader)
{
    std::unique_ptr<T> teil = ReadOwned<T>(reader);
    // The empty replacement keeps Anschrift and Anschriften from being null; IsModified and Save
    // use both without a test.
    return teil ? std::move(teil) : std::make_unique<T>();
}
// The editor of a record through its hook, once.
template <class Panel, class Record, class Hook>
void OeffneEditor(Record& record, QObject* host, const Hook& hook)
{
    // A second call while the editor is open changes nothing, so values already typed are not
    // lost.
    if (record.Editor || !hook)
        return;
    // A hook may return no panel; the record then stays without an editor, and SchliesseEditor
    // does nothing.
    if (std::unique_ptr<Panel> panel = hook(record, host))
        record.Editor = std::make_unique<TVubEditor>(std::move(panel), &record);
}

// Hands the panel's values to `nimm`, then frees the panel.
template <class Panel, class Record, class Nimm>
void SchliesseEditor(Record& record, Nimm nimm)
{
    if (!record.Editor)
        return;
    // The values are taken while the panel still exists, since FreeEditor ends it. A panel of
    // another type hands over nothing but is freed as well.
    if (auto* panel = dynamic_cast<Panel*>(record.Editor->Panel.get()))
        nimm(panel->Werte());
    record.FreeEditor();
}
} // namespace

// Four names and nine reserved ones make the 13 places. A new system takes over a reserved place,
// so the codes in stored files keep their meaning.
const std::array<QString, PreisanfrageSystemAnzahl> PreisanfrageSystemNamen = {
    QStringLiteral("Unbekannt"),
    QStringLiteral("Obis System (Online_API)"),
    QStringLiteral("Grossa Phönix (Sylvestrix)"),
    QStringLiteral("IDS-Connect (Händler-Shop)"),
    kReserviert, kReserviert, kReserviert, kReserviert, kReserviert, kReserviert, kReserviert, kReserviert,
    kReserviert,
};

std::function<std::unique_ptr<TAdressEditorPanel>(TVubAdresse&, QObject*)> AdressEditorHook;
std::function<std::unique_ptr<TLieferantEditorPanel>(TVubSLieferant&, QObject*)> LieferantEditorHook;

QString StandardAustauschverzeichnis()
{
    return UserDataFolder() + QStringLiteral("/Austausch/");
}

// --- TVubStammBase ---

void TVubStammBase::DescribeXML(pugi::xml_node) const
{
}

void TVubStammBase::SetPropertyValue(int, const QString&)
{
}

// --- TVubAdresse ---

void TVubAdresse::Set(Feld feld, const QString& value)
{
    // CloseEditor passes in all 16 fields, so without this test merely opening and closing the
    // editor would mark the address as modified.
    if (Felder[feld] == value)
        return;
    Felder[feld] = value;
    SetModifiedAll(true);
}

void TVubAdresse::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // Assigned directly and not through Set, as reading is no change by the user.
    for (QString& feld : Felder)
        feld = reader.ReadString();
    SetModified(false);
}

void TVubAdresse::Save(TQivWriteReader& writer)
{
    // Load does not ask for a version: an address is a fixed run of 16 strings, and one more field
    // would need a version step in both methods.
    SetClassVersion(StaticClass, 0);
    inherited::Save(writer);
    for (const QString& feld : Felder)
        writer.WriteString(feld);
}

void TVubAdresse::ShowEditor(QObject* parent)
{
    OeffneEditor<TAdressEditorPanel>(*this, parent, AdressEditorHook);
}

void TVubAdresse::CloseEditor()
{
    SchliesseEditor<TAdressEditorPanel>(*this, [this](const TFelder& werte) {
        for (int i = 0; i < FeldAnzahl; ++i)
            Set(Feld(i), werte[size_t(i)]);
    });
}

// --- TVubSLieferant ---

TVubSLieferant::TVubSLieferant()
{
    setDefaults();
}

TVubSLieferant::~TVubSLieferant() = default;

void TVubSLieferant::setDefaults()
{
    // Replaces both objects, so pointers to the previous address or list are no longer valid after
    // Init.
    Anschrift = std::make_unique<TVubAdresse>();
    Anschriften = std::make_unique<TVubStammBase>();
    PreisanfrageSystem = psUnbekannt;
    Austauschverzeichnis = StandardAustauschverzeichnis();
    Timeout = 100;
    // A new supplier counts as modified until it is saved or loaded.
    SetModifiedAll(true);
}

bool TVubSLieferant::Init()
{
    if (!inherited::Init())
        return false;
    setDefaults();
    return true;
}

bool TVubSLieferant::IsModified() const
{
    // The address and the list carry their own marks, so a change to the street alone also makes
    // the supplier modified.
    return inherited::IsModified() || Anschrift->IsModified() || Anschriften->IsModified();
}

// Each version adds fields at the end. A version 2 stream, for example, yields the seven online
// strings and ArtNrDatei, while the system becomes psObis, the folder the standard one and the
// timeout 100.
void TVubSLieferant::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    const quint8 v = GetClassVersion(StaticClass);
    Lieferantennummer = reader.ReadString();
    Kundennummer = reader.ReadString();
    Anschrift = LeseTeil<TVubAdresse>(reader);
    Anschriften = LeseTeil<TVubStammBase>(reader);
    NurEintraegeVon<TVubAdresse>(*Anschriften);
    // The order is that of the stream and matches the list in Save, where the keyring reference
    // takes the place of Kennwort.
    QString* const online[] = {&Server, &Proxy, &Reserve, &Mandant, &Betrieb, &Benutzer, &Kennwort};
    for (QString* feld : online)
        *feld = v >= 1 ? reader.ReadString() : QString();
    KennwortSchluessel.clear();
    // From version 5 the string is a reference: "keyring:lieferant/abc" gives the entry
    // "lieferant/abc". Versions 1 to 4 hold the password itself, which the next Save moves to the
    // keyring.
    if (v >= 5 && !Kennwort.isEmpty()) {
        const QString verweis = Kennwort;
        Kennwort.clear();
        if (verweis.startsWith(kKeyringVerweis)) {
            KennwortSchluessel = verweis.mid(kKeyringVerweis.size());
            if (const auto geheim = SecretStore().Read(KennwortSchluessel))
                Kennwort = *geheim;
        }
        // Reached both when the entry cannot be read and when the text lacks the prefix; the
        // supplier still loads, with an empty password.
        if (Kennwort.isEmpty())
            WriteLog(QStringLiteral("Lieferant \"%1\": das Kennwort ist im Schlüsselbund nicht zu finden.")
                         .arg(Anschrift->Get(TVubAdresse::Name1)));
    }
    ArtNrDatei = v >= 2 ? reader.ReadString() : QString();
    // The fields read below are assigned directly, so they do not set the mark again.
    SetModifiedAll(false);
    if (v >= 3) {
        PreisanfrageSystem = reader.ReadByte();
        Austauschverzeichnis = reader.ReadString();
    } else {
        // Streams before version 3 have no system code and get psObis, whereas a new supplier
        // starts with psUnbekannt.
        PreisanfrageSystem = psObis;
        Austauschverzeichnis = StandardAustauschverzeichnis();
    }
    Timeout = v >= 4 ? reader.ReadInteger() : 100;
}

void TVubSLieferant::Save(TQivWriteReader& writer)
{
    // Written with the current version whatever was loaded, so an old record is brought up to date
    // by its next save.
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteString(Lieferantennummer);
    writer.WriteString(Kundennummer);
    writer.WriteObject(Anschrift.get());
    writer.WriteObject(Anschriften.get());
    // The password goes to the keyring; without one it is not stored at all
    // and asked for when the ordering system needs it.
    QString verweis;
    if (!Kennwort.isEmpty()) {
        // The entry name is made once and reused, so later saves overwrite the same entry; the
        // UUID keeps suppliers apart.
        if (KennwortSchluessel.isEmpty())
            KennwortSchluessel = QStringLiteral("lieferant/") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        // If writing fails, verweis stays empty, which Load takes as no password. Kennwort remains
        // in memory and the next Save tries again under the same name.
        if (SecretStore().Write(KennwortSchluessel, Kennwort))
            verweis = kKeyringVerweis + KennwortSchluessel;
        else
            WriteLog(QStringLiteral("Lieferant \"%1\": kein Schlüsselbund, das Kennwort wird nicht gespeichert.")
                         .arg(Anschrift->Get(TVubAdresse::Name1)));
    } else if (!KennwortSchluessel.isEmpty()) {
        // The password was emptied, so its entry goes too; the name is cleared afterwards because
        // Remove still needs it.
        SecretStore().Remove(KennwortSchluessel);
        KennwortSchluessel.clear();
    }
    for (const QString* feld : {&Server, &Proxy, &Reserve, &Mandant, &Betrieb, &Benutzer, &verweis, &ArtNrDatei})
        writer.WriteString(*feld);
    writer.WriteByte(PreisanfrageSystem);
    writer.WriteString(Austauschverzeichnis);
    writer.WriteInteger(Timeout);
    SetModifiedAll(false);
    // The two are members and not children of the supplier, so the call above does not reach them,
    // and IsModified would stay true.
    Anschrift->SetModifiedAll(false);
    Anschriften->SetModifiedAll(false);
}

void TVubSLieferant::setText(QString& field, const QString& value)
{
    if (field == value)
        return;
    field = value;
    SetModifiedAll(true);
}

void TVubSLieferant::SetLieferantennummer(const QString& value) { setText(Lieferantennummer, value); }
void TVubSLieferant::SetKundennummer(const QString& value) { setText(Kundennummer, value); }
void TVubSLieferant::SetServer(const QString& value) { setText(Server, value); }
void TVubSLieferant::SetProxy(const QString& value) { setText(Proxy, value); }
void TVubSLieferant::SetReserve(const QString& value) { setText(Reserve, value); }
void TVubSLieferant::SetMandant(const QString& value) { setText(Mandant, value); }
void TVubSLieferant::SetBetrieb(const QString& value) { setText(Betrieb, value); }
void TVubSLieferant::SetBenutzer(const QString& value) { setText(Benutzer, value); }
void TVubSLieferant::SetKennwort(const QString& value) { setText(Kennwort, value); }
void TVubSLieferant::SetAustauschverzeichnis(const QString& value) { setText(Austauschverzeichnis, value); }

void TVubSLieferant::SetArtNrDatei(const QString& value)
{
    // Both separators: a path typed on either system keeps only its name.
    QString name = value;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // "C:\Daten\artikel.csv" becomes "artikel.csv". Without a separator lastIndexOf gives -1, so
    // the copy starts at 0 and keeps the whole name.
    setText(ArtNrDatei, name.mid(name.lastIndexOf(QLatin1Char('/')) + 1));
}

void TVubSLieferant::SetPreisanfrageSystem(quint8 value)
{
    if (PreisanfrageSystem == value)
        return;
    PreisanfrageSystem = value;
    SetModifiedAll(true);
}

void TVubSLieferant::SetTimeout(qint32 value)
{
    if (Timeout == value)
        return;
    Timeout = value;
    SetModifiedAll(true);
}

void TVubSLieferant::UebernimmWerte(const TLieferantEditorWerte& w)
{
    SetLieferantennummer(w.Lieferantennummer);
    SetKundennummer(w.Kundennummer);
    // Limits the code to the table of names before it is narrowed to a byte: -1 becomes 0 and 20
    // becomes 12, while a bare cast would turn -1 into 255.
    SetPreisanfrageSystem(quint8(std::clamp(w.PreisanfrageSystem, 0, PreisanfrageSystemAnzahl - 1)));
    SetServer(w.Server);
    SetProxy(w.Proxy);
    SetMandant(w.Mandant);
    SetBetrieb(w.Betrieb);
    SetBenutzer(w.Benutzer);
    // Must come after SetPreisanfrageSystem, as it tests the new system. Changing to the web shop
    // empties the password, and the next Save then removes its keyring entry.
    SetKennwort(PreisanfrageSystem == psIdsConnect ? QString() : w.Kennwort);
    SetArtNrDatei(w.ArtNrDatei);
    SetAustauschverzeichnis(w.Austauschverzeichnis);
    SetTimeout(w.Timeout);
}

void TVubSLieferant::ShowEditor(QObject* parent)
{
    OeffneEditor<TLieferantEditorPanel>(*this, parent, LieferantEditorHook);
}

void TVubSLieferant::CloseEditor()
{
    SchliesseEditor<TLieferantEditorPanel>(*this, [this](const TLieferantEditorWerte& w) { UebernimmWerte(w); });
}

void VubStammTypesInitialization()
{
    // The base class comes first, then the two classes derived from it.
    RegisterStreamClass(TVubStammBase::StaticClass);
    RegisterStreamClass(TVubAdresse::StaticClass);
    RegisterStreamClass(TVubSLieferant::StaticClass);
}
