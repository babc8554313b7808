#pragma once
// Secrets (passwords of suppliers' ordering systems) never go into our own
// files: they live in the desktop's keyring, and our files keep only the
// name of the entry. Machines without a keyring (servers, CI, a desktop
// without a secret service) get a store that holds nothing; callers then
// ask the user when the secret is needed. Tests install a fake.

#include <QString>

#include <memory>
#include <optional>

class TSecretStore {
public:
    virtual ~TSecretStore();
    // The secret of that entry; none when there is no such entry or no
    // keyring answered.
    virtual std::optional<QString> Read(const QString& key) = 0;
    // False when the secret could not be stored.
    virtual bool Write(const QString& key, const QString& secret) = 0;
    virtual bool Remove(const QString& key) = 0;
};

// The store in use: the desktop keyring unless one was installed.
TSecretStore& SecretStore();
// Installs a store (tests); none goes back to the keyring. Answers the old one.
std::unique_ptr<TSecretStore> SetSecretStore(std::unique_ptr<TSecretStore> store);

// The keyring of the desktop session. Every call returns within a few
// seconds: without a session bus it answers at once, and a keyring that does
// not answer counts as missing.
std::unique_ptr<TSecretStore> CreateKeyringSecretStore();
