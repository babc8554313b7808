/*
 * Puts a map in place of the process's secret store for each test and gives the previous store
 * back afterwards. Tests fill and inspect the map through the keyring pointer, while the code they
 * exercise goes through the store interface.
 */
#pragma once
// A keyring kept in memory, and the supplier classes registered, for the
// supplier tests; the per-user data folder lies in a fresh folder.
#include "foundation/SecretStore.h"
#include "support/TestSupport.h"
#include "trade/vubStammTypes.h"

#include <QMap>
#include <gtest/gtest.h>

class FakeSecretStore : public TSecretStore {
public:
    QMap<QString, QString> eintraege;
    // Set to false it plays a machine without a keyring: reads find nothing, writes and removals
    // report failure.
    bool vorhanden = true;
    std::optional<QString> Read(const QString& key) override
    {
        if (!vorhanden || !eintraege.contains(key))
            return std::nullopt;
        return eintraege.value(key);
    }
    bool Write(const QString& key, const QString& secret) override
    {
        if (vorhanden)
            eintraege[key] = secret;
        return vorhanden;
    }
    bool Remove(const QString& key) override { return vorhanden && eintraege.remove(key) > 0; }
};

class LieferantenFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("XDG_DATA_HOME", ordner.path().toUtf8());
        VubStammTypesInitialization();
        auto eigener = std::make_unique<FakeSecretStore>();
        // Taken before the move empties eigener; the pointer does not own the store.
        keyring = eigener.get();
        alterStore = SetSecretStore(std::move(eigener));
    }
    void TearDown() override { SetSecretStore(std::move(alterStore)); }

    testsupport::TempFolder ordner;
    FakeSecretStore* keyring = nullptr;
    std::unique_ptr<TSecretStore> alterStore;
};
