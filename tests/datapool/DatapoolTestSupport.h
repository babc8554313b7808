#pragma once
// The data-pool tests' fixture (the CAD fixture with the pool state empty
// before and after each test) and a builder for hand-made records of old
// stream versions.

#include "CadTestSupport.h"
#include "datapool/vubTypes.h"
#include "support/TestSupport.h"

namespace pooltest {

class PoolFixture : public cadtest::CadFixture {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Appends stream values in the object-stream encoding.
class Bytes {
public:
    Bytes() = default;
    explicit Bytes(const QByteArray& start) : m_bytes(start) {}
    Bytes& raw(const QByteArray& bytes);
    Bytes& hex(const char* text);
    Bytes& byte(quint8 v);
    Bytes& i32(qint32 v);
    Bytes& dbl(double v);
    Bytes& str(const QString& text);
    Bytes& packed(const QString& text);
    Bytes& guid(const TGUID& g);
    Bytes& typ(quint8 haupt, quint8 unter);
    // A TVubBase record: header with the versions, no children, the flag
    // byte as its version stores it.
    Bytes& base(std::initializer_list<quint8> versions, quint8 flags = 0);
    Bytes& classNum(const TQivPersistentClass& cls);
    operator QByteArray() const { return m_bytes; }
    const QByteArray& data() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Reads an object from the bytes with the stream reader; the number of bytes
// it took goes to `used`.
std::unique_ptr<TQivPersistent> ReadOne(const QByteArray& bytes, qint64* used = nullptr);
// Reads objects until the bytes end or a read fails; a failed read leaves
// an empty entry and LastStreamError set.
std::vector<std::unique_ptr<TQivPersistent>> ReadAll(const QByteArray& bytes);

// A saved record as an older version wrote it: without its last `tail`
// bytes and with the class's own version (the last of the header) set to v.
QByteArray Older(QByteArray saved, qsizetype tail, quint8 v);

// A stored object: class number and record.
QByteArray Stored(TQivPersistent& object);
// The object stored, read back and stored again (the flags of a read
// object, unmodified, differ from those of a new one).
QByteArray Resaved(TQivPersistent& object);

template <class T>
std::unique_ptr<T> As(std::unique_ptr<TQivPersistent> object)
{
    return std::unique_ptr<T>(dynamic_cast<T*>(object.release()));
}

// A script unit of the loaded pool; the pool owns it.
TVubScriptUnit* AddScriptUnit(const QString& name, const QString& text);

// A variant list with variants of the given names; the caller owns it.
TVubVariantList* MakeList(const QString& name, std::initializer_list<const char*> variants);
TVubVariant* VariantOf(TVubVariantList* list, int index);

// A square image of one colour in the image format ("JPG", "BMP", "ICO").
QByteArray EncodedImage(const char* format, QColor colour, int size = 4);

using testsupport::CopyTree;

} // namespace pooltest
