#pragma once

#include <QString>
#include <QStringList>

namespace zemor::forms {

// The output folder of one run, all or nothing: the files go into a hidden
// folder beside the target, and publica() puts that folder in the target's
// place in one rename. A run that fails (the object goes away unpublished)
// leaves neither files nor the folders it created; the hidden folder of a run
// that was killed is removed by the next run into the same target.
//
// A target that already holds an earlier run's files is replaced as a whole,
// so two runs' files never mix. A target that holds anything else is refused
// before any file is written: replacing it would lose the user's files.
class PastaSaida {
public:
    // Checks the target and makes the hidden folder (and the missing folders
    // above it). Throws std::runtime_error naming the folder and the reason.
    PastaSaida(const QString& destino, const QStringList& padroesDeUmaExecucao);
    ~PastaSaida();
    PastaSaida(const PastaSaida&) = delete;
    PastaSaida& operator=(const PastaSaida&) = delete;

    // Where a file of the run is written now.
    QString caminhoTemporario(const QString& nomeArquivo) const;
    // Where it will be once published.
    QString caminhoFinal(const QString& nomeArquivo) const;

    // Throws std::runtime_error; the target is then as it was.
    void publica();

private:
    void removeCriadas();

    QString destino_;
    QStringList padroes_;
    QString temporaria_;
    QStringList criadas_;  // folders above the target this run made, outermost first
    bool publicada_ = false;
};

}  // namespace zemor::forms
