/*
 * Holds one store for the whole process, creates the keyring store on first use, and passes
 * ownership of the old store out when swapping.
 */
#include "foundation/SecretStore.h"

namespace {
std::unique_ptr<TSecretStore>& Installed()
{
    static std::unique_ptr<TSecretStore> store;
    return store;
}
} // namespace

TSecretStore::~TSecretStore() = default;

TSecretStore& SecretStore()
{
    auto& store = Installed();
    if (!store)
        store = CreateKeyringSecretStore();
    return *store;
}

std::unique_ptr<TSecretStore> SetSecretStore(std::unique_ptr<TSecretStore> store)
{
    std::swap(store, Installed());
    return store;
}
