/*
 * Gives each CAD test a fresh environment and takes it down again, and builds the bytes and model
 * objects the tests work on. SetUp swaps the settings store before the units start, and TearDown
 * puts it back after they have stopped. The byte helpers all write through Written, while LoadFrom
 * goes the other way. FixtureProjekt redirects the global current project for as long as it lives.
 */
#include "CadTestSupport.h"

#include "cad/dachortaliase.h"
#include "foundation/SettingsStore.h"
#include "foundation/globals.h"
#include "startup/CoreUnits.h"

namespace cadtest {

void CadFixture::SetUp()
{
    // The swap comes first, so settings the units read while starting come from the empty store in
    // memory and not from the user's own.
    m_oldStore = ReplaceCurrentUserSettings(std::make_unique<MemorySettingsStore>());
    StartUnits(FoundationUnits());
    StartUnits(CoreUnits());
    ResetViewState();
    ResetModelHooks();
    LastStreamError.clear();
}

void CadFixture::TearDown()
{
    ResetModelHooks();
    ResetViewState();
    SetDetailObjekt(nullptr);
    StopUnits();
    ResetAliasVorrat();
    ReplaceCurrentUserSettings(std::move(m_oldStore));
    ResetUserSettings();
}

QByteArray Written(const std::function<void(TQivWriteReader&)>& write)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    {
        // The inner block ends the writer before the buffer is read, so anything it writes on
        // destruction is included.
        TQivWriteReader writer(&buffer, false);
        write(writer);
    }
    return buffer.data();
}

QByteArray Saved(TQivPersistent& object)
{
    return Written([&](TQivWriteReader& w) { object.Save(w); });
}

qint64 LoadFrom(TQivPersistent& object, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TQivWriteReader reader(&buffer, false);
    object.Load(reader);
    // The end position is the number of bytes taken; a value below bytes.size() means some were
    // left over.
    return buffer.pos();
}

QByteArray Header(std::initializer_list<quint8> versions)
{
    QByteArray bytes("\x14", 1);
    bytes += Int32(qint32(versions.size()));
    for (quint8 v : versions)
        bytes += char(v);
    return bytes;
}

QByteArray Int32(qint32 v)
{
    return Written([v](TQivWriteReader& w) { w.WriteInteger(v); });
}

QByteArray Double(double v)
{
    return Written([v](TQivWriteReader& w) { w.WriteDouble(v); });
}

TFlaeche* MakeFlaeche(std::initializer_list<std::pair<double, double>> ecken, double z)
{
    auto* f = new TFlaeche(0.0);
    f->Typ = ftDach;
    // Start values above any corner in use, so the first corner replaces them.
    double minX = 1e13, minY = 1e13;
    for (auto [x, y] : ecken) {
        f->Add(new TPunkt(x, y, z, false));
        minX = std::min(minX, x);
        minY = std::min(minY, y);
    }
    // The frame of a horizontal area: a 0.2 m square at the box minimum.
    f->fpv = {minX, minY, z};
    // For corners from (4, 0) on, pt1 is (4, 0), pt2 (4.2, 0) and ph1 (4, 0.2).
    f->pt1->SetPosition({minX, minY, z});
    f->pt2->SetPosition({minX + 0.2, minY, z});
    f->ph1->SetPosition({minX, minY + 0.2, z});
    f->ph2->SetPosition({minX + 0.2, minY + 0.2, z});
    return f;
}

FixtureProjekt::FixtureProjekt() : m_old(AktuellesProjekt)
{
    AktuellesProjekt = &projekt;
    dach = new TDach();
    projekt.Add(dach);
    links = MakeFlaeche({{0, 0}, {4, 0}, {4, 6}, {0, 6}});
    rechts = MakeFlaeche({{4, 0}, {10, 0}, {10, 6}, {4, 6}});
    dach->Add(links);
    dach->Add(rechts);
    anderesOriginal = MakeFlaeche({{20, 0}, {24, 0}, {24, 4}, {20, 4}});
    original = MakeFlaeche({{0, 0}, {10, 0}, {10, 6}, {0, 6}});
    // The unrelated area goes in first, so code that simply takes the first original does not get
    // the matching one.
    dach->OriginalFlaechen->Add(anderesOriginal);
    dach->OriginalFlaechen->Add(original);
    // Comes last, so building the fixture does not count as a change.
    projekt.ResetModified();
}

FixtureProjekt::~FixtureProjekt()
{
    // Runs before the member projekt is destroyed, so the global no longer points to it by then.
    AktuellesProjekt = m_old;
}

} // namespace cadtest
