// The product movement query: its filters (dates only in pairs, code lists of any length bound,
// references), its order, the exact totals, and the command.
#include "core/ExecucaoCli.h"
#include "shell/InstalacaoTeste.h"

#include "core/Contexto.h"
#include "data/Erros.h"
#include "data/Sessao.h"
#include "stock/MovimentoProduto.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QTest>

using namespace zenta;
using teste::insereLinha;

namespace {

void linha(int nota, int cliente, int produto, const QDate& d, double qt, double bt, int hist = 1)
{
    insereLinha("NOTAS", {"Filial", "Num_Nota", "Tipo_Nota", "Cod_Clifor", "DT_ENTRADA", "Est_Hist", "DT_EMISSAO"},
                {1, nota, 1, cliente, d, hist, d});
    insereLinha("NOTAI", {"Filial", "Num_Nota", "Tipo_Nota", "Cod_Clifor", "DT_ENTRADA", "Num_Item", "Cod_Reduz", "QUANTIDADE",
                          "BT_ICMS", "BI_ICMS"},
                {1, nota, 1, cliente, d, 1, produto, qt, bt, 0.1});
}

}  // namespace

class TesteMovimentoProduto : public QObject {
    Q_OBJECT

    std::unique_ptr<teste::InstalacaoTeste> inst_;
    QString dir_;

    QStringList notas(const estoque::FiltroMovimento& f)
    {
        const auto c = Sessao::global().conexao();
        QStringList r;
        estoque::percorreMovimento(c, estoque::sqlMovimento(*c, f), [&r](const QStringList& l) { r << l.at(1); });
        return r;
    }

    estoque::FiltroMovimento filtro() const
    {
        estoque::FiltroMovimento f;
        f.filial = 1;
        return f;
    }

private slots:
    void initTestCase() { inst_ = std::make_unique<teste::InstalacaoTeste>(); }

    void init()
    {
        dir_ = inst_->empresaComFilialUm();
        insereLinha("HISTEST", {"Est_Hist", "DESCR_HIST"}, {1, QStringLiteral("VENDA")});
        insereLinha("HISTEST", {"Est_Hist", "DESCR_HIST"}, {2, QStringLiteral("COMPRA")});
        insereLinha("CLIFOR", {"Filial", "Cod_Clifor", "NOME"}, {1, 10, QStringLiteral("ZECA")});
        insereLinha("CLIFOR", {"Filial", "Cod_Clifor", "NOME"}, {1, 20, QStringLiteral("ANA")});
        insereLinha("ESTPROMA", {"Filial", "Cod_Reduz", "NOME1", "REFERENCIA", "RefFornec", "MARCA"},
                    {1, 500, QStringLiteral("TINTA"), QStringLiteral("R1"), QStringLiteral("F9"), QStringLiteral("SOL")});
        insereLinha("ESTPROMA", {"Filial", "Cod_Reduz", "NOME1", "REFERENCIA"}, {1, 600, QStringLiteral("VERNIZ"), QStringLiteral("F9")});
        linha(1, 10, 500, QDate(2024, 3, 1), 2, 10.25);
        linha(2, 20, 600, QDate(2024, 3, 5), 1.5, 3.3, 2);
        linha(3, 10, 600, QDate(2024, 4, 1), 1, 0.05);
        linha(4, 99, 500, QDate(2024, 4, 2), 1, 1);  // no such customer: not listed
    }

    void filtros()
    {
        QCOMPARE(notas(filtro()), (QStringList{"1", "2", "3"}));
        estoque::FiltroMovimento f = filtro();
        f.de = QDate(2024, 3, 2);
        QCOMPARE(notas(f), (QStringList{"1", "2", "3"}));  // one date alone: no condition
        f.ate = QDate(2024, 3, 31);
        QCOMPARE(notas(f), QStringList{"2"});
        f = filtro();
        f.refFornecedor = QStringLiteral("F9");  // the supplier's reference, not "Referencia"
        QCOMPARE(notas(f), QStringList{"1"});
        f = filtro();
        f.historicos = QStringLiteral("2");
        QCOMPARE(notas(f), QStringList{"2"});
        f = filtro();
        f.clientes = QStringLiteral(" 10 ,");
        QCOMPARE(notas(f), (QStringList{"1", "3"}));
        f = filtro();
        f.marca = QStringLiteral("NADA");
        QCOMPARE(notas(f), QStringList());
    }

    // A list longer than any statement's parameters is one bound value.
    void listaLonga()
    {
        QStringList codigos;
        for (int i = 1; i <= 40000; ++i)
            codigos << QString::number(i * 3);
        estoque::FiltroMovimento f = filtro();
        f.produtos = codigos.join(QLatin1Char(','));  // 600 is there, 500 is not
        QCOMPARE(notas(f), (QStringList{"2", "3"}));
    }

    void naoNumero()
    {
        estoque::FiltroMovimento f = filtro();
        f.produtos = QStringLiteral("500,abc");
        try {
            estoque::sqlMovimento(*Sessao::global().conexao(), f);
            QFAIL("a list with a word was taken");
        } catch (const ErroBanco& e) {
            QCOMPARE(e.mensagem(), QStringLiteral("'abc' não é um valor inteiro válido"));
        }
    }

    void ordemETotais()
    {
        estoque::FiltroMovimento f = filtro();
        f.ordem = QStringLiteral("NOME");
        QCOMPARE(notas(f), (QStringList{"2", "1", "3"}));
        f.ordem = QStringLiteral("Calc_TOTALITEM");
        QCOMPARE(notas(f), (QStringList{"1", "2", "3"}));
        Conexao& c = *Sessao::global().conexao();
        const estoque::TotaisMovimento t = estoque::totaisMovimento(c, estoque::sqlMovimento(c, f));
        QCOMPARE(estoque::textoQuantidade(t.quantidade), QStringLiteral("Quantidade : 4,50"));
        QCOMPARE(t.valor, Moeda::deReal(13.9));  // 10.35 + 3.4 + 0.15
        f.marca = QStringLiteral("NADA");
        const estoque::TotaisMovimento vazio = estoque::totaisMovimento(c, estoque::sqlMovimento(c, f));
        QCOMPARE(estoque::textoQuantidade(vazio.quantidade), QStringLiteral("Quantidade : 0,00"));
        QCOMPARE(estoque::textoValor(vazio.valor), QStringLiteral("Valor : R$ 0,00"));
    }

    void linhaDeComando()
    {
        inst_->empresa(teste::EmpresaTeste(1, QStringLiteral("Loja1"), dir_));
        const QString instalacao = QFileInfo(inst_->raiz()).path();
        Sessao::global().fechaTudo();
        const auto roda = [&](const QStringList& extra) {
            return teste::executaCli(QStringLiteral(ZENTA32_CLI),
                                     QStringList{QStringLiteral("--instalacao"), instalacao, QStringLiteral("--empresa"),
                                                 QStringLiteral("1"), QStringLiteral("movimento-produto")}
                                         + extra,
                                     {});
        };
        teste::ExecucaoCli e = roda({QStringLiteral("--clientes"), QStringLiteral("20")});
        QVERIFY2(e.codigo == 0, qPrintable(e.erro));
        const QStringList l = e.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(l.size(), 4);
        QVERIFY(l.at(0).startsWith(QStringLiteral("Filial\tNota\tTipo Nf\tCliente\tNome")));
        QCOMPARE(l.at(1).section(QLatin1Char('\t'), 0, 6), QStringLiteral("1\t2\t1\t20\tANA\t05/03/2024\t05/03/2024"));
        QCOMPARE(l.at(2), QStringLiteral("Quantidade : 1,50"));
        QCOMPARE(l.at(3), QStringLiteral("Valor : R$ 3,40"));
        e = roda({QStringLiteral("--ordem"), QStringLiteral("Calc_TOTALITEM")});
        QCOMPARE(e.codigo, 2);
        e = roda({QStringLiteral("--produtos"), QStringLiteral("abc")});
        QCOMPARE(e.codigo, 1);
        QVERIFY(e.erro.contains(QStringLiteral("'abc' não é um valor inteiro válido")));
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    zenta::teste::pulaSemCluster();
    TesteMovimentoProduto t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_movimento_produto.moc"
