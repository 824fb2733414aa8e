// zenta32-bench-clientes: the customer registry's kind repair of 100,000 rows without a kind
// beside a raw prepared UPDATE by key of the same rows in one transaction, in the same run.
#include "bench/Comum.h"
#include "bench/DemoGrande.h"
#include "core/Contexto.h"
#include "customers/FaixasCodigo.h"
#include "data/Conexao.h"
#include "data/Sessao.h"
#include "data/SqlLocal.h"
#include "data/Tabela.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <stdexcept>

using namespace zenta;
using namespace zenta::bench;

namespace {

constexpr int FilialDoTeste = 9;  // a branch of its own, removed at the end
constexpr int Linhas = 100000;

void limpa(Conexao& c)
{
    Transacao unidade(c);
    for (const char* tabela : {"CLIFOR", "LIMITCOD"})
        c.executa(sqlDoPrograma(c, QStringLiteral("DELETE FROM {%1} WHERE [Filial] = ?").arg(QLatin1String(tabela))),
                  {FilialDoTeste});
    unidade.confirma();
}

void semTipo(Conexao& c)
{
    c.executa(sqlDoPrograma(c, QStringLiteral("UPDATE {CLIFOR} SET [Tipo] = NULL WHERE [Filial] = ?")), {FilialDoTeste});
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Reparo de tipos do cadastro de clientes x SQL direto"));
    p.addHelpOption();
    p.addOption({QStringLiteral("instalacao"), QStringLiteral("Instalação de demonstração \"grande\" (criada se vazia)."),
                 QStringLiteral("DIR")});
    p.addOption({QStringLiteral("postgres"), QStringLiteral("Banco PostgreSQL da instalação criada (conninfo)."),
                 QStringLiteral("CONNINFO")});
    p.process(app);
    try {
        abreDemoGrande(p.value(QStringLiteral("instalacao")), p.value(QStringLiteral("postgres")));
        Conexao& c = *Sessao::global().conexao();
        limpa(c);
        progresso(QStringLiteral("%1 clientes sem tipo...").arg(Linhas));
        {
            Transacao unidade(c);
            c.executa(sqlDoPrograma(c, QStringLiteral("INSERT INTO {LIMITCOD} ([Filial], [Cod_IniCli], [Cod_FimCli], "
                                                      "[Cod_IniFor], [Cod_FimFor]) VALUES (?, 1, 60000, 60001, 200000)")),
                      {FilialDoTeste});
            auto insere = c.prepara(sqlDoPrograma(c, QStringLiteral("INSERT INTO {CLIFOR} ([Filial], [Cod_Clifor], [NOME], "
                                                                    "[CGC], [Ativo]) VALUES (?, ?, ?, ?, ?)")));
            for (int i = 1; i <= Linhas; ++i) {
                insere->reinicia();
                insere->ligaTodos({FilialDoTeste, i, QStringLiteral("CLIENTE %1").arg(i), QString::number(100000000 + i), true});
                while (insere->proximo()) {
                }
            }
            unidade.confirma();
        }
        Tabela limitcod(QStringLiteral("LIMITCOD"));
        const QList<clientes::Faixa> faixas = clientes::leFaixas(limitcod, FilialDoTeste);
        clientes::ReparoTipos r;
        const double nosso = segundos([&] { r = clientes::reparaTipos(c, FilialDoTeste, clientes::Situacao::Todos, faixas); });
        if (r.reparados != Linhas || r.foraDoLimite)
            throw std::runtime_error("o reparo não passou por todas as linhas");
        semTipo(c);
        const double direto = segundos([&] {
            Transacao unidade(c);
            auto grava = c.prepara(sqlDoPrograma(c, QStringLiteral("UPDATE {CLIFOR} SET [Tipo] = ? WHERE [Filial] = ? AND "
                                                                   "[Cod_Clifor] = ?")));
            for (int i = 1; i <= Linhas; ++i) {
                grava->reinicia();
                grava->ligaTodos({i <= 60000 ? 1 : 3, FilialDoTeste, i});
                while (grava->proximo()) {
                }
            }
            unidade.confirma();
        });
        limpa(c);
        std::printf("reparo: %d linhas em %.2f s (%.0f linhas/s), SQL direto %.2f s\n", Linhas, nosso, Linhas / nosso, direto);
        std::printf("ratio reparo %.2f\n", direto / nosso);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zenta32-bench-clientes: %s\n", e.what());
        return 1;
    }
    return 0;
}
