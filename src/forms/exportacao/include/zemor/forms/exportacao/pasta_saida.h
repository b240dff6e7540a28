#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace zemor::forms {

class TemporarySibling;

// The output folder of one run, all or nothing: the files go into a hidden
// folder beside the target (see TemporarySibling), and publica() puts that
// folder in the target's place in one swap. A run that fails (the object goes
// away unpublished) leaves neither files nor the folders it created; what a
// killed run left is cleared by the next run into the same target.
//
// A target that already holds an earlier run's files is replaced as a whole,
// so two runs' files never mix. A target that holds anything else, or that is
// a link, is refused before any file is written and again just before the
// swap: replacing it would lose the user's files.
class PastaSaida {
public:
    // Checks the target and makes the hidden folder (and the missing folders
    // above it). Throws ErroExportacao naming the folder and the reason.
    PastaSaida(const QString& destino, const QStringList& padroesDeUmaExecucao);
    ~PastaSaida();
    PastaSaida(const PastaSaida&) = delete;
    PastaSaida& operator=(const PastaSaida&) = delete;

    // Where a file of the run is written now.
    QString caminhoTemporario(const QString& nomeArquivo) const;
    // Where it will be once published.
    QString caminhoFinal(const QString& nomeArquivo) const;

    // Throws ErroExportacao; the target is then as it was.
    void publica();
    // For a folder published together with other output (commitTogether()).
    TemporarySibling& pasta() { return *temporaria_; }

private:
    void removeCriadas();

    QString destino_;
    QStringList criadas_;  // folders above the target this run made, outermost first
    std::unique_ptr<TemporarySibling> temporaria_;
};

}  // namespace zemor::forms
