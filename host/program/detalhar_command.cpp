/*
 * Lists the records behind one figure of the report, as CSV or as a workbook with one sheet per
 * level. Options become a FiguraDetalhe first, without a database; detalha then connects, runs the
 * report, and completes the figure with what needs data: the group's id and, for computed weights,
 * the grams the report prints. OrigemValor takes the finished figure and the run's filters and
 * opens the rows of each level. The figure must be complete before OrigemValor is built, and the
 * run must have been executed before computed weights are searched in it.
 */
#include "detalhar_command.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdio>

#include "comando_relatorio.h"
#include "host_database.h"
#include "host_error.h"
#include "opcoes_relatorio.h"
#include "zemor/db/engine.h"
#include "zemor/db/query.h"
#include "zemor/desossa/bandas/pesos_calculados.h"
#include "zemor/desossa/detalhe/origem_valor.h"
#include "zemor/desossa/execucao/execucao_relatorio.h"
#include "zemor/forms/exportacao/atomic_file.h"
#include "zemor/forms/exportacao/csv.h"
#include "zemor/forms/exportacao/planilha.h"

namespace zemor::host {

namespace {

using desossa::FiguraDetalhe;
using desossa::LadoFigura;
using desossa::NivelDetalhe;

// Appended to the report's own options by detalharCommand. A null second entry marks an option
// that takes no value. The first six name a figure and exclude each other, which leFigura
// enforces; the rest refine the figure or choose the level.
const Opcao opcoesDaFigura[] = {
    {"produto", "codigo", "um produto da saída"},
    {"grupo", "codigo", "um grupo da saída (ex.: 101.1)"},
    {"grupo-pai", "codigo", "um grupo pai da saída (ex.: 101)"},
    {"materia-prima", "codigo|todas", "um produto da matéria-prima, ou o total da matéria-prima da família"},
    {"subprodutos", nullptr, "a linha dos subprodutos da família (valor calculado)"},
    {"total-geral", nullptr, "o peso total do resumo da saída da família (produção e grupos padrão)"},
    {"contrato", "referencia", "com --quebra-contrato e --produto: a linha do contrato (referência do frigorífico)"},
    {"cliente", "texto", "com --quebra-contrato e --produto: a linha do cliente, como impresso (ex.: 12-Fulano)"},
    {"coluna", "nome", "a coluna que os níveis somam, como no CSV (padrão: PESO; ex.: PECAS, CAIXAS_PRODUZIDAS, PESO_CONDENACAO)"},
    {"operacao", "codigo", "operação das ordens (padrão: P)"},
    {"nivel", "ordens|lotes|pesagens", "o que listar (padrão: ordens)"},
};

// Accepts a whole positive number with blanks around it: " 12 " gives 12, while "12a", "0", "-3",
// an empty text or a number too large for 64 bits is refused with the option's name in the
// message.
qlonglong leCodigo(const OpcoesLidas& opcoes, const QString& nome)
{
    bool ok = false;
    const QString texto = opcoes.valor(nome).trimmed();
    const qlonglong valor = texto.toLongLong(&ok);
    if (!ok || valor <= 0)
        throw EntradaRecusada(QStringLiteral("Valor inválido em --%1: '%2' não é um código.").arg(nome, texto));
    return valor;
}

// A group code as printed (101.1): its id among the family's groups.
struct GrupoLido {
    qlonglong id = 0;
    bool calculado = false;  // a standard-yield or complementary group
};
// Runs a query, so it can be called only once the connection has been handed over. The code alone
// is not looked up across families: the search is limited to the groups of codigoFamilia, and a
// code found nowhere among them is refused.
GrupoLido leGrupo(qlonglong codigoFamilia, const QString& texto)
{
    bool ok = false;
    const double codigo = texto.trimmed().toDouble(&ok);
    if (!ok) throw EntradaRecusada(QStringLiteral("Valor inválido em --grupo: '%1' não é um código de grupo.").arg(texto));
    db::Query q;
    q.setSql(QStringLiteral("select g.id_grupo, g.codigo_grupo, g.apuracao_rendimento from zemor_pcp.grupo g "
                            "join zemor_pcp.familia f on f.id_familia = g.id_familia "
                            "where f.codigo_familia = :familia"));
    q.bindInt(QStringLiteral("familia"), codigoFamilia);
    q.open();
    // Codes are compared as doubles, so equality could miss a match. Half of one tenth is the
    // tolerance: 101.1 typed matches a stored 101.1000001, but not 101.2, which is 0.1 away. The
    // first row within it wins.
    for (int r = 0; r < q.rowCount(); ++r)
        if (std::abs(q.valueAt(r, 1).toDouble() - codigo) < 0.05) {
            const QString apuracao = q.valueAt(r, 2).toString();
            return {q.valueAt(r, 0).toLongLong(), apuracao == QStringLiteral("R") || apuracao == QStringLiteral("D")};
        }
    throw EntradaRecusada(QStringLiteral("O grupo %1 não é da família %2.").arg(texto.trimmed()).arg(codigoFamilia));
}

// A product row of the output broken by export sales order: its reference
// and client as printed, empty for the row without a sales order.
void leContrato(const OpcoesLidas& opcoes, const desossa::FiltrosRelatorio& filtros, FiguraDetalhe& figura)
{
    const bool escolhe = opcoes.tem(QStringLiteral("contrato")) || opcoes.tem(QStringLiteral("cliente"));
    if (!escolhe) return;
    if (!filtros.quebraContratoVendaExportacao)
        throw EntradaRecusada(QStringLiteral("--contrato e --cliente valem só com --quebra-contrato."));
    // Both fields are set even when one option was given, so the figure carries a reference and a
    // client together. leFigura also relies on this: a set reference tells it that this function
    // has run.
    figura.referenciaContrato = opcoes.valor(QStringLiteral("contrato"), QStringLiteral(""));
    figura.clienteContrato = opcoes.valor(QStringLiteral("cliente"), QStringLiteral(""));
}

// The column the levels add up to: a count or weight the report prints from
// the figure's records (the summary's sums with --total-geral, the
// by-products' line's with --subprodutos).
void leMedida(const OpcoesLidas& opcoes, FiguraDetalhe& figura)
{
    // Without the option the figure keeps its default measure, which detalha later compares with
    // PESO.
    if (!opcoes.tem(QStringLiteral("coluna"))) return;
    const QString coluna = opcoes.valor(QStringLiteral("coluna")).trimmed().toUpper();
    // The valid columns depend on the side of the figure, so figura.lado must be settled before
    // this call. " pecas " is looked up as PECAS, while the refusal quotes the text without
    // changing its case.
    const QStringList validas = desossa::medidas(figura.lado);
    if (!validas.contains(coluna))
        throw EntradaRecusada(QStringLiteral("Valor inválido em --coluna: '%1' (use %2).")
                                  .arg(opcoes.valor(QStringLiteral("coluna")).trimmed(), validas.join(QStringLiteral(", "))));
    figura.medida = coluna;
}

// The figure the options name; the group is looked up once the database is open.
FiguraDetalhe leFigura(const OpcoesLidas& opcoes, const desossa::FiltrosRelatorio& filtros)
{
    // Zero stands for no family in the filters; a figure is searched within one family, so it
    // cannot be left open here.
    if (filtros.codigoFamilia == 0)
        throw EntradaRecusada(QStringLiteral("Informe a família da figura com --familia."));
    // Counts which figure options are present. One is the normal case and none is accepted,
    // leaving just the family and operation to select by; two or more are ambiguous. --grupo,
    // --subprodutos and --total-geral are merely counted here, and detalha applies them after the
    // run.
    int seletores = 0;
    for (const char* nome : {"produto", "grupo", "grupo-pai", "materia-prima", "subprodutos", "total-geral"})
        if (opcoes.tem(QString::fromLatin1(nome))) ++seletores;
    if (seletores > 1)
        throw EntradaRecusada(QStringLiteral(
            "Escolha uma só figura: --produto, --grupo, --grupo-pai, --materia-prima, --subprodutos ou "
            "--total-geral."));

    FiguraDetalhe figura;
    figura.codigoFamilia = filtros.codigoFamilia;
    // " p " becomes "P"; an empty text or more than one letter is refused.
    figura.operacao = opcoes.valor(QStringLiteral("operacao"), QStringLiteral("P")).trimmed().toUpper();
    if (figura.operacao.isEmpty() || figura.operacao.size() > 1)
        throw EntradaRecusada(QStringLiteral("Valor inválido em --operacao: '%1' (uma letra, ex.: P).")
                                  .arg(opcoes.valor(QStringLiteral("operacao"))));
    // "todas" leaves the product code unset, which stands for the family's whole raw material. A
    // code also restricts the figure to its own operation. The word is compared exactly, so
    // "Todas" goes to leCodigo and is refused as a code.
    if (opcoes.tem(QStringLiteral("materia-prima"))) {
        figura.lado = LadoFigura::MateriaPrima;
        if (opcoes.valor(QStringLiteral("materia-prima")).trimmed() != QStringLiteral("todas")) {
            figura.codigoProduto = leCodigo(opcoes, QStringLiteral("materia-prima"));
            figura.soEstaOperacao = true;
        }
    } else if (opcoes.tem(QStringLiteral("produto"))) {
        figura.codigoProduto = leCodigo(opcoes, QStringLiteral("produto"));
        leContrato(opcoes, filtros, figura);
    } else if (opcoes.tem(QStringLiteral("grupo-pai"))) {
        figura.grupoPai = leCodigo(opcoes, QStringLiteral("grupo-pai"));
    }
    // The contract split belongs to the output side, so a raw material figure does not take it
    // over from the filters.
    if (figura.lado == LadoFigura::Saida) figura.contrato = filtros.quebraContratoVendaExportacao;
    leMedida(opcoes, figura);
    // leContrato is called in the --produto branch alone. If either option is present and the
    // reference is still unset, another figure, or none, was chosen, and the options would
    // otherwise be dropped silently.
    if (!figura.referenciaContrato && (opcoes.tem(QStringLiteral("contrato")) || opcoes.tem(QStringLiteral("cliente"))))
        throw EntradaRecusada(QStringLiteral("--contrato e --cliente escolhem a linha de um --produto."));
    return figura;
}

// The names are matched in lower case as written, unlike --coluna. The value is checked even when
// a workbook is asked for, although the workbook gets all three levels.
NivelDetalhe leNivel(const OpcoesLidas& opcoes)
{
    const QString nivel = opcoes.valor(QStringLiteral("nivel"), QStringLiteral("ordens")).trimmed();
    if (nivel == QStringLiteral("ordens")) return NivelDetalhe::Ordens;
    if (nivel == QStringLiteral("lotes")) return NivelDetalhe::Lotes;
    if (nivel == QStringLiteral("pesagens")) return NivelDetalhe::Pesagens;
    throw EntradaRecusada(QStringLiteral("Valor inválido em --nivel: '%1' (use ordens, lotes ou pesagens).").arg(nivel));
}

// As the export's CSV files, with the time of day where a weighing has one.
QString campo(const QVariant& valor)
{
    // A time of exactly midnight is taken as a plain date and left to campoCsv; 14:30 on the same
    // day keeps its time. The text built here contains no comma or quote, so it needs no quoting.
    if (valor.typeId() == QMetaType::QDateTime && valor.toDateTime().time() != QTime(0, 0))
        return valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return forms::campoCsv(valor);
}

// Column names in upper case form the first line, and each line, the last included, ends in CR LF.
// A query without rows yields the header alone.
QByteArray textoCsv(const db::Query& q)
{
    QStringList linha;
    for (int c = 0; c < q.fieldCount(); ++c) linha << q.fieldInfo(c).name.toUpper();
    QByteArray texto = linha.join(u',').toUtf8() + "\r\n";
    for (int r = 0; r < q.rowCount(); ++r) {
        linha.clear();
        for (int c = 0; c < q.fieldCount(); ++c) linha << campo(q.valueAt(r, c));
        texto += linha.join(u',').toUtf8() + "\r\n";
    }
    return texto;
}

// A computed figure's note goes to standard error, the CSV stays rows alone.
void avisa(const desossa::OrigemValor& origem)
{
    const QString aviso = origem.aviso();
    if (!aviso.isEmpty()) std::fprintf(stderr, "zemor-host: detalhar: aviso: %s\n", qPrintable(aviso));
}

// Standard output is buffered, so a full disk or closed pipe may show up only at the flush; both
// results are checked, or a cut list would end with exit code 0.
void imprime(const QByteArray& texto)
{
    if (std::fwrite(texto.constData(), 1, size_t(texto.size()), stdout) != size_t(texto.size()) ||
        std::fflush(stdout) != 0)
        throw HostError(QStringLiteral("escrever a saída padrão"), QString::fromLocal8Bit(std::strerror(errno)));
}

// A standard-yield or complementary group, a parent group whose footer
// prints one, or the by-products' line: the weight the report prints for it,
// found as the report finds it in the family's output.
void pesoCalculado(desossa::ExecucaoRelatorio& execucao, FiguraDetalhe& figura, const QString& codigoGrupo)
{
    // Reads tipo, totalGeral and idGrupoCalculado, so detalha must have set them before. A figure
    // with none of these and no parent group is a plain sum of records and is left untouched.
    const bool subProdutos = figura.tipo == QStringLiteral("SUB-PRODUTO");
    if (!subProdutos && !figura.totalGeral && figura.idGrupoCalculado == 0 && !figura.grupoPai) return;
    std::optional<desossa::PesosCalculados> pesos;
    // Set number 0 is skipped, and of the others the first with the figure's family and operation
    // supplies the weights; later matches are ignored. If none matches, pesos stays empty and each
    // case below decides what that means.
    execucao.percorreConjuntos([&](const desossa::ConjuntoDados& c) {
        if (c.numero != 0 && !pesos && c.codigoFamilia == figura.codigoFamilia && c.operacao == figura.operacao)
            pesos = desossa::pesosCalculados(c.consulta);
    });
    if (subProdutos) {
        if (!pesos || !pesos->gramasSubProdutos)
            throw EntradaRecusada(QStringLiteral("A família %1 não imprime linha de subprodutos na operação %2.")
                                      .arg(figura.codigoFamilia)
                                      .arg(figura.operacao));
        figura.gramasCalculados = pesos->gramasSubProdutos;
        return;
    }
    if (figura.totalGeral) {
        if (!pesos)
            throw EntradaRecusada(QStringLiteral("A família %1 não tem saída na operação %2.")
                                      .arg(figura.codigoFamilia)
                                      .arg(figura.operacao));
        figura.gramasCalculados = pesos->gramasTotalGeral;
        return;
    }
    // A group is found by its id, a parent group by the first computed group under it. A parent
    // group without a match is no error: it leaves this function unchanged and is summed from its
    // records.
    if (pesos)
        for (const desossa::PesoGrupoCalculado& g : pesos->grupos)
            if (g.idGrupo == figura.idGrupoCalculado || (figura.grupoPai && g.grupoPai == *figura.grupoPai)) {
                // A parent group turns into the computed group found: --grupo-pai 101 matching a
                // group with id 57 ends as idGrupoCalculado 57 with grupoPai cleared, so the
                // figure does not name two things at once.
                figura.idGrupoCalculado = g.idGrupo;
                figura.grupoPai.reset();
                figura.gramasCalculados = g.gramas;
                return;
            }
    // A standard group that shares its parent group's footer with a later one prints no weight of its own.
    if (figura.idGrupoCalculado != 0)
        throw EntradaRecusada(QStringLiteral("O grupo %1 não imprime peso próprio na família %2, operação %3.")
                                  .arg(codigoGrupo.trimmed())
                                  .arg(figura.codigoFamilia)
                                  .arg(figura.operacao));
}

int detalha(const OpcoesLidas& opcoes)
{
    // Everything that can be checked without a database is read first, so a mistyped option is
    // refused before connecting and before a full report run.
    desossa::PedidoRelatorio pedido = lePedido(opcoes);
    const NivelDetalhe nivel = leNivel(opcoes);
    const QString planilha = leArquivoPlanilha(opcoes);
    FiguraDetalhe figura = leFigura(opcoes, pedido.filtros);

    // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so neither
    // may be a temporary.
    static int argc = 1;
    static char name[] = "zemor-host";
    static char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    const QString url = opcoes.valor(QStringLiteral("url"), defaultDatabaseUrl());
    ConexaoHost conexao = step(QStringLiteral("abrir o banco de dados ") + db::ConnectionUrl::shown(url),
                               [&] { return ConexaoHost(url); });
    // Must come before the run and before leGrupo, whose query names no connection of its own.
    conexao.entregaAoModulo();

    desossa::ExecucaoRelatorio execucao;
    execucao.executa(pedido);
    // A computed weight is the net weight; the counts and other weights
    // printed beside it are its records' (the summary's, the family's all).
    const bool calculaPeso = figura.medida == QStringLiteral("PESO");
    // A standard-yield or complementary group is treated as computed for PESO alone. With --coluna
    // PECAS the same group goes into idGrupo and is counted from its records.
    if (opcoes.tem(QStringLiteral("grupo"))) {
        const GrupoLido grupo = leGrupo(figura.codigoFamilia, opcoes.valor(QStringLiteral("grupo")));
        if (grupo.calculado && calculaPeso)
            figura.idGrupoCalculado = grupo.id;
        else
            figura.idGrupo = grupo.id;
    }
    if (opcoes.tem(QStringLiteral("subprodutos"))) figura.tipo = QStringLiteral("SUB-PRODUTO");
    // With another column this stays false, and the figure is then summed from the family's
    // records.
    figura.totalGeral = opcoes.tem(QStringLiteral("total-geral")) && calculaPeso;
    if (calculaPeso) pesoCalculado(execucao, figura, opcoes.valor(QStringLiteral("grupo")));
    // Takes the filters from the run rather than from the request, so the rows are selected by the
    // filters the run holds.
    desossa::OrigemValor origem(execucao.filtros(), figura);

    const QString saida = opcoes.valor(QStringLiteral("saida"));
    if (!saida.isEmpty()) {
        // The level is opened and turned into text before the commit, so a failing query does not
        // publish a half-written list. The path is printed after the commit, once the file is in
        // place.
        forms::AtomicFile arquivo(saida);
        arquivo.write(textoCsv(origem.abre(nivel)));
        arquivo.commit();
        avisa(origem);
        std::fprintf(stdout, "%s\n", qPrintable(QDir::toNativeSeparators(QFileInfo(saida).absoluteFilePath())));
    } else if (planilha.isEmpty()) {
        imprime(textoCsv(origem.abre(nivel)));
        avisa(origem);
    } else {
        // A sheet per level, each read whole before the next opens.
        forms::PastaDeTrabalho pasta(planilha, forms::Nulos::EmBranco);
        // The workbook ignores --nivel and takes all three levels, from the coarsest to the
        // finest, with these names on the sheets.
        const std::pair<NivelDetalhe, QString> niveis[] = {{NivelDetalhe::Ordens, QStringLiteral("ordens")},
                                                            {NivelDetalhe::Lotes, QStringLiteral("lotes")},
                                                            {NivelDetalhe::Pesagens, QStringLiteral("pesagens")}};
        for (const auto& [n, nome] : niveis) {
            const db::Query& q = origem.abre(n);
            pasta.adicionaFolha(nome, q, forms::colunasPorRotulo(q));
        }
        pasta.grava();
        avisa(origem);
        std::fprintf(stdout, "%s\n", qPrintable(QDir::toNativeSeparators(QFileInfo(planilha).absoluteFilePath())));
    }
    execucao.fechaConsultas();
    return 0;
}

}  // namespace

Command detalharCommand()
{
    // The report's shared options come first, with --saida described for a CSV list here; the
    // figure's options follow. The command keeps its own copy of the joined list.
    std::vector<Opcao> opcoes =
        opcoesDoRelatorio({"saida", "arquivo", "grava a lista neste arquivo CSV (padrão: a saída padrão)"});
    opcoes.insert(opcoes.end(), std::begin(opcoesDaFigura), std::end(opcoesDaFigura));
    return {QStringLiteral("detalhar"), QStringLiteral("ordens, lotes e pesagens por trás de uma figura do relatório"),
            QStringLiteral("detalhar --data-inicial AAAA-MM-DD --familia CODIGO "
                           "[--produto C | --grupo C | --grupo-pai C | --materia-prima C|todas | --subprodutos | --total-geral] "
                           "[--coluna NOME] [opções]"),
            opcoes, &detalha};
}

}  // namespace zemor::host
