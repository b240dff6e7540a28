/*
 * Writes a demo plant to the place a URL names, or reads its summary back. Folder databases are
 * built in a hidden sibling folder that carries the process id, then renamed and marked; other
 * targets, in-memory ones included, are filled directly. Both routes meet in fill(), which creates
 * the schema, the rows and the indexes in that order before a single commit. The marker links the
 * two entry points: writePlant() refuses a folder that has it, and summarize() refuses one that
 * lacks it.
 */
#include "demo_target.h"

#include "pasta_parcial.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <stdexcept>

#include <cerrno>

#include <signal.h>
#include <unistd.h>

#include "zemor/db/connection.h"
#include "zemor/db/engine.h"
#include "zemor/db/error.h"
#include "zemor/db/transaction.h"
#include "zemor/host/schema.h"
#include "zemor/host/server_routines.h"

namespace zemor::host::demo {

namespace {

// Created as the very last step, after the rename, so a folder that holds it went through the
// whole sequence.
const QString kMarker = QStringLiteral(".complete");

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

// An in-memory database has no folder to rename or mark, so it takes the direct route like a
// server URL.
bool isSqliteFolder(const QString& url)
{
    return url.startsWith(QLatin1String("sqlite:")) && !url.startsWith(QLatin1String("sqlite::memory:"));
}

// Drops the scheme and the options and makes the path absolute: "sqlite:/tmp/plant/?create=1"
// becomes "/tmp/plant". Losing the trailing slash matters, because the caller takes the last path
// component as the folder's name and would otherwise get an empty one.
QString folderOf(const QString& url)
{
    QString path = url.mid(int(qstrlen("sqlite:")));
    if (const auto q = path.indexOf(QLatin1Char('?')); q >= 0) path.truncate(q);
    if (path.isEmpty()) fail(QStringLiteral("URL sem pasta: %1").arg(url));
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

std::unique_ptr<db::Connection> connect(const QString& url)
{
    try {
        return std::make_unique<db::Connection>(url);
    } catch (const db::DbError& e) {
        fail(QStringLiteral("Não foi possível abrir o banco de dados: %1").arg(e.message()));
    }
}

void fill(db::Connection& c, const PlantOptions& options)
{
    if (hostSchemaExists(c)) fail(QStringLiteral("O banco de dados já contém o esquema do host; nada foi gravado."));
    db::Transaction transaction(c);
    SchemaOptions schema;
    // Schema creation must join the transaction opened above; with one of its own, the tables
    // could be committed without their rows.
    schema.ownTransaction = false;
    schema.indexes = false;  // faster to build once the rows are in
    createHostSchema(c, schema);
    generatePlant(c, options);
    createHostIndexes(c);
    transaction.commit();
}

QString partialName(const QString& folderName, qint64 pid)
{
    return QStringLiteral(".%1.parcial-%2").arg(folderName).arg(pid);
}

// A run that was killed leaves its partial folder behind; the process that
// wrote it is gone. A partial folder of a run still going is left alone, and
// so is anything under that name that this program did not make (a link, a
// file, another user's folder).
void removeAbandonedPartials(const QDir& parent, const QString& folderName)
{
    // Formats the name with pid 0 and cuts that digit off, which leaves the common prefix:
    // ".plant.parcial-" for a folder named "plant".
    const QString prefix = partialName(folderName, 0).chopped(1);
    const auto entries = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QString& name : parent.entryList({prefix + QLatin1Char('*')}, entries)) {
        bool ok = false;
        const qint64 pid = name.mid(prefix.size()).toLongLong(&ok);
        // Zero and negative numbers must not reach kill(), where they address process groups
        // instead of one process. This process's own name is left to the caller.
        if (!ok || pid <= 0 || pid == getpid()) continue;
        // Signal 0 delivers nothing and only tests for existence. A process of another user fails
        // with EPERM rather than ESRCH, so it counts as still running and its folder stays.
        if (kill(pid_t(pid), 0) != 0 && errno == ESRCH) removePastaParcial(parent.path(), name);
    }
}

void writeSqliteFolder(const QString& url, const PlantOptions& options)
{
    const QString folder = folderOf(url);
    const QFileInfo info(folder);
    const QDir parent = info.dir();
    if (!parent.exists()) fail(QStringLiteral("Pasta não encontrada: %1").arg(parent.path()));
    if (!QFileInfo(parent.path()).isWritable())
        fail(QStringLiteral("Sem permissão de escrita na pasta: %1").arg(parent.path()));
    if (info.exists()) {
        if (!info.isDir()) fail(QStringLiteral("O caminho não é uma pasta: %1").arg(folder));
        if (!info.isReadable()) fail(QStringLiteral("Pasta sem permissão de leitura: %1").arg(folder));
        if (QFileInfo::exists(folder + QLatin1Char('/') + kMarker))
            fail(QStringLiteral("O banco de dados já contém o esquema do host; nada foi gravado: %1").arg(folder));
        // An empty folder is accepted as the target and replaced later; hidden entries count as
        // content.
        if (!QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            fail(QStringLiteral("A pasta não está vazia (banco incompleto ou outros arquivos): %1").arg(folder));
    }
    // Written under a temporary name: an interrupted run never looks complete.
    removeAbandonedPartials(parent, info.fileName());
    const QString partialFileName = partialName(info.fileName(), getpid());
    const QString partial = parent.filePath(partialFileName);
    // An earlier process with this pid is gone: what it left may go, but
    // only a folder this program could have made.
    removePastaParcial(parent.path(), partialFileName);
    const IdentidadePasta made = criaPastaParcial(parent.path(), partialFileName);
    try {
        {
            // The inner block closes the connection before the folder is renamed, so no database
            // file is still open under the temporary name.
            auto c = connect(QStringLiteral("sqlite:%1?create=1").arg(partial));
            fill(*c, options);
        }
        // rmdir() removes only an empty folder, so files that arrived since the check above make
        // the run fail instead of being lost.
        if (info.exists() && !QDir(parent).rmdir(info.fileName()))
            fail(QStringLiteral("Não foi possível substituir a pasta vazia: %1").arg(folder));
        // Both names have the same parent, so this is a rename in place and copies no data.
        if (!QDir().rename(partial, folder))
            fail(QStringLiteral("Não foi possível renomear %1 para %2").arg(partial, folder));
    } catch (...) {
        removePastaParcial(parent.path(), partialFileName, made);
        throw;
    }
    // The temporary name is gone by now, so this step is outside the cleanup above. A failure
    // leaves a folder without the marker, which summarize() reports as incomplete and a later
    // write refuses as not empty.
    QFile marker(folder + QLatin1Char('/') + kMarker);
    if (!marker.open(QIODevice::WriteOnly))
        fail(QStringLiteral("Não foi possível marcar o banco como completo: %1").arg(folder));
}

}  // namespace

void writePlant(const QString& url, const PlantOptions& options)
{
    installServerRoutines();
    db::ConnectionUrl::engineOf(url);  // an unknown scheme fails here
    if (isSqliteFolder(url)) {
        writeSqliteFolder(url, options);
        return;
    }
    // No temporary name or marker here: the single transaction in fill() is what keeps a partial
    // plant from being committed.
    auto c = connect(url);
    fill(*c, options);
}

QString summarize(const QString& url)
{
    installServerRoutines();
    if (isSqliteFolder(url)) {
        const QString folder = folderOf(url);
        if (!QFileInfo(folder).isDir()) fail(QStringLiteral("Banco de demonstração não encontrado: %1").arg(folder));
        if (!QFileInfo::exists(folder + QLatin1Char('/') + kMarker))
            fail(QStringLiteral("Banco de demonstração incompleto (sem a marca %1): %2").arg(kMarker, folder));
    }
    auto c = connect(url);
    // Databases without a folder have no marker to check, so for them the schema is the only test
    // before the summary's queries run.
    requireHostSchema(*c);
    return plantSummary(*c);
}

}  // namespace zemor::host::demo
