#pragma once
// The CAD tests' fixture: a private settings store and log, the foundation
// and core units started, the view state and the hooks reset; byte helpers
// for hand-built streams and a small project made of real objects.

#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "cad/cadtypes.h"
#include "foundation/SettingsStore.h"
#include "project/Projekt.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace cadtest {

class CadFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    testsupport::TempFolder tmp;
    testsupport::MessageRecorder boxes;

private:
    std::unique_ptr<SettingsStore> m_oldStore;
};

// Both positions agree in each coordinate within 1e-6.
inline void ErwartePunkt(const RPunkt& ist, const RPunkt& soll)
{
    EXPECT_NEAR(ist.X, soll.X, 1e-6);
    EXPECT_NEAR(ist.Y, soll.Y, 1e-6);
    EXPECT_NEAR(ist.Z, soll.Z, 1e-6);
}

// The bytes one call writes.
QByteArray Written(const std::function<void(TQivWriteReader&)>& write);
// The object's own save (no class number).
QByteArray Saved(TQivPersistent& object);
// Loads the object from the bytes and answers how many bytes it took.
qint64 LoadFrom(TQivPersistent& object, const QByteArray& bytes);
// The object header with the given version bytes.
QByteArray Header(std::initializer_list<quint8> versions);
QByteArray Int32(qint32 v);
QByteArray Double(double v);

// A horizontal area with the given corners, all at height z.
TFlaeche* MakeFlaeche(std::initializer_list<std::pair<double, double>> ecken, double z = 0);

// A project of one building: two roof areas cut from one original area
// (0,0)-(10,0)-(10,6)-(0,6), the original, and a second original area
// elsewhere. The project is current while the object lives.
struct FixtureProjekt {
    FixtureProjekt();
    ~FixtureProjekt();
    TProjekt projekt;
    TDach* dach = nullptr;
    TFlaeche* links = nullptr;  // (0,0)-(4,0)-(4,6)-(0,6)
    TFlaeche* rechts = nullptr; // (4,0)-(10,0)-(10,6)-(4,6)
    TFlaeche* original = nullptr;
    TFlaeche* anderesOriginal = nullptr; // (20,0)-(24,0)-(24,4)-(20,4)
private:
    TProjekt* m_old;
};

} // namespace cadtest
