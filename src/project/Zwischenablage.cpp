/*
 * Turns a list of CAD objects into a byte array and back through the object stream. Reading
 * collects the objects in owning pointers, so an exception at a later object frees those already
 * read.
 */
#include "project/Zwischenablage.h"

#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/qivStreams.h"

#include <QBuffer>

QByteArray SchreibeZwischenablage(const std::vector<TCADBase*>& objekte)
{
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the writer before its buffer is closed.
        TQivWriteReader writer(&puffer, false);
        writer.WriteInteger(qint32(objekte.size()));
        for (TCADBase* obj : objekte)
            writer.WriteObject(obj);
    }
    puffer.close();
    return daten;
}

std::vector<std::unique_ptr<TCADBase>> LiesZwischenablage(const QByteArray& daten)
{
    // QBuffer wants a pointer to a non-const array.
    QByteArray kopie = daten;
    QBuffer puffer(&kopie);
    puffer.open(QIODevice::ReadOnly);
    TQivWriteReader reader(&puffer, false);
    reader.RaiseErrors = true;
    // Every object takes at least its class number.
    const qint32 anzahl = reader.ReadCount(4, QStringLiteral("Zwischenablage"));
    std::vector<std::unique_ptr<TCADBase>> objekte;
    for (qint32 i = 0; i < anzahl; ++i) {
        std::unique_ptr<TQivPersistent> obj(reader.ReadObject());
        // obj stays the owner until the cast has succeeded, so an object of another class is
        // deleted when the exception leaves the loop.
        auto* cad = dynamic_cast<TCADBase*>(obj.get());
        if (!cad)
            throw EReadError(Format(QStringLiteral("Objekt %d ist kein Zeichnungsobjekt"), {i + 1}));
        obj.release();
        objekte.emplace_back(cad);
    }
    if (reader.Position() != reader.Size())
        throw EReadError(QStringLiteral("Unerwartete Daten nach dem letzten Objekt"));
    return objekte;
}
