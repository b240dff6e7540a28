#pragma once

#include <QString>

#include <memory>

#include "zemor/desossa/evolucao/figuras_periodo.h"
#include "zemor/desossa/evolucao/periodos.h"
#include "zemor/desossa/evolucao/tabela_memoria.h"
#include "zemor/report/report.h"

namespace zemor::desossa {

// One of this room's layouts ("comparacao.json", "tendencia.json").
std::unique_ptr<report::Report> carregaLayoutEvolucao(const QString& arquivo);

// What pages and data sets share about a line of figures.
QString chaveFamilia(const FiguraRendimento& f);   // operation and family
QString tituloFamilia(const FiguraRendimento& f);  // "Operação: Produção   Família: 100 - TRASEIRO"
QString textoLinha(const FiguraRendimento& f);     // "Produtos (total)", "101.1 NOBRES", "2001 PICANHA"
QString nomeNivel(NivelFigura nivel);              // "FAMILIA", "GRUPO", "PRODUTO"
QString periodoCurto(const Periodo& p);            // "06/05 a 12/05"

// The columns that name a line in both data sets (NIVEL ... GRUPO), and a line's values for them.
std::vector<TabelaMemoria::Coluna> colunasDaLinha();
std::vector<QVariant> valoresDaLinha(const FiguraRendimento& f);

}  // namespace zemor::desossa
