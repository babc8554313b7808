#include "datapool/vubMusterLV.h"

#include "datapool/vubPicture.h"
#include "datapool/vubPool.h"

#include <QDir>
#include <QtEndian>

QIV_DEFINE_CLASS(TVubMusterLV);
QIV_DEFINE_CLASS(TVubMusterLVItem);

namespace {

// The layer folder of the base folder, with '/' and a trailing '/'.
QString layerFolder()
{
    if (::Datenpool.Basisverzeichnis.isEmpty())
        return {};
    QString folder = JoinStoredPath(::Datenpool.Basisverzeichnis, SchichtenVerzeichnis);
    folder.replace(u'\\', u'/');
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

} // namespace

void TVubMusterLV::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    const quint8 version = GetClassVersion(StaticClass);
    Name = reader.ReadString();
    if (version >= 1) {
        Bauherr = reader.ReadString();
        Briefanrede = reader.ReadString();
    } else {
        Bauherr = reader.ReadString();
        Bauherr += reader.ReadString();
        Bauherr += reader.ReadString();
        (void)reader.ReadString();
        Briefanrede.clear();
    }
    Infotext = reader.ReadString();
    Projektnummer = reader.ReadString();
    Baustellenanschrift = reader.ReadString();
    Windlastzone = reader.ReadInteger();
    Schneelastzone = reader.ReadInteger();
    HoeheUeberNN = reader.ReadInteger();
    GebaeudeHoehe = reader.ReadDouble();
}

void TVubMusterLV::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    for (const QString* text : {&Name, &Bauherr, &Briefanrede, &Infotext, &Projektnummer, &Baustellenanschrift})
        writer.WriteString(*text);
    writer.WriteInteger(Windlastzone);
    writer.WriteInteger(Schneelastzone);
    writer.WriteInteger(HoeheUeberNN);
    writer.WriteDouble(GebaeudeHoehe);
}

bool TVubMusterLVItem::Init()
{
    if (!inherited::Init())
        return false;
    Datenpool.clear();
    LeistungGUID = TGUID();
    Variantenindex = -1;
    return true;
}

void TVubMusterLVItem::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Datenpool = reader.ReadString();
    LeistungGUID = ReadGUID(reader);
    const QByteArray bytes = reader.ReadBytes(8);
    Variantenindex = qFromLittleEndian<qint64>(bytes.constData());
    const QString folder = layerFolder();
    QString stored = Datenpool;
    stored.replace(u'\\', u'/');
    if (!folder.isEmpty() && !Datenpool.isEmpty() && !stored.startsWith(folder, Qt::CaseInsensitive) &&
        !QDir::isAbsolutePath(stored) && IsSafeStoredPath(stored))
        Datenpool = folder + stored;
}

void TVubMusterLVItem::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    const QString folder = layerFolder();
    QString stored = Datenpool;
    stored.replace(u'\\', u'/');
    writer.WriteString(!folder.isEmpty() && stored.startsWith(folder, Qt::CaseInsensitive) ? stored.mid(folder.size())
                                                                                             : Datenpool);
    WriteGUID(writer, LeistungGUID);
    char bytes[8];
    qToLittleEndian(Variantenindex, bytes);
    writer.WriteBuffer(bytes, 8);
}
