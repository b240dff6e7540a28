/*
 * Recognises errors of the on-line accounting posting by a marker in their text and runs the
 * server routines that deal with them. processaInconsistenciaContabil records the inconsistencies,
 * shows them and then clears them, in that order, because the list reads what the recording step
 * left. A failure while recording skips the other two steps.
 */
#include "zemor/forms/contabilizacao_online.h"

#include <exception>
#include <memory>
#include <stdexcept>

#include "zemor/db/query.h"
#include "zemor/forms/erro.h"
#include "zemor/forms/processar_contabilizacao_inconsistencia.h"

namespace zemor::forms {

namespace {

void executa(const QString& sql)
{
    db::Query q;
    q.setSql(sql);
    q.open();  // the server routines answer with a row
}

void limpaInconsistencias()
{
    executa(QStringLiteral("select zemor_zera_inconsistencia() from dual"));
    db::Query apaga;
    apaga.setSql(QStringLiteral("DELETE FROM zemor_fis.inconsistencia_contabilizacao"));
    apaga.execute();
}

void listaInconsistencias()
{
    auto form = std::make_unique<TF_ProcessarContabilizacaoInconsistencia>();
    form->Q_Inconsistencia->close();
    form->Q_Inconsistencia->open();
    // exec() blocks until the user closes the list, so the clean-up cannot remove the rows while
    // they are on screen. An empty result opens no window.
    if (!form->Q_Inconsistencia->isEmpty()) form->exec();
}

}  // namespace

bool isContabilizacaoOnline(const QString& message)
{
    return message.contains(QLatin1String("CTB_ONLINE"), Qt::CaseSensitive);
}

void processaInconsistenciaContabil()
{
    executa(QStringLiteral("select zemor_grava_inconsistencia() from dual"));

    std::exception_ptr falhaDaLista;
    try {
        listaInconsistencias();
    } catch (...) {
        falhaDaLista = std::current_exception();
    }
    if (!falhaDaLista) {
        // Outside the try block, so an error of the clean-up alone reaches the caller unchanged.
        limpaInconsistencias();
        return;
    }
    // The listing's error goes on after the clean-up; should the clean-up fail
    // too, both messages go on together.
    try {
        limpaInconsistencias();
    } catch (const std::exception& limpeza) {
        try {
            std::rethrow_exception(falhaDaLista);
        } catch (const std::exception& lista) {
            throw std::runtime_error((exceptionMessage(lista) + u'\n' + exceptionMessage(limpeza)).toStdString());
        }
    }
    std::rethrow_exception(falhaDaLista);
}

}  // namespace zemor::forms
