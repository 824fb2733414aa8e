#pragma once
#include "InsercaoLote.h"

#include "data/Conexao.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QRandomGenerator>
#include <QSet>
#include <QString>
#include <QStringList>

namespace zenta {

class ProgressoCli;

struct OpcoesDemo {
    QString diretorio;         // installation directory; must not hold a norvex.ini yet
    QString conninfoPostgres;  // "host=... port=... dbname=... user=..."; empty: SQLite
    bool grande = false;       // at least a million movement lines, for benchmarks
    quint32 semente = 1;
    QDate hoje = QDate::currentDate();  // the demo's today: rates and a year of invoices end here
};

// Builds the demo installation of a small paint maker. Throws ErroCli or ErroBanco.
void criaDemo(const OpcoesDemo& opcoes, ProgressoCli* progresso = nullptr);

// The generator behind criaDemo: installation and companies here, registries and movements in
// their own files.
class GeradorDemo {
public:
    GeradorDemo(const OpcoesDemo& opcoes, ProgressoCli* progresso);
    void executa();

private:
    struct Produto {
        int codigo = 0;
        QString nome, nivel2, nivel3, unidade, ncm;
        double custo = 0;      // last cost in local money
        double custoDolar = 0; // price list 6
        double preco = 0;      // price list 1
        bool acabado = false;
        bool ativo = true;
        bool semLista6 = false;
        double densidade = 1;
        QString cor;
        QStringList formulas;
    };
    struct Formula {
        QString codigo;
        int produto = 0;
        int cliente = 0;
        QList<QPair<int, int>> itens;  // component, hundredths of a percent (sum 10 000)
    };

    // GeradorDemo.cpp: installation, companies, branches, access
    void escreveIni();
    void criaEmpresas();
    Conexao& conexaoEmpresa(const QString& diretorio);
    void criaFiliais(Conexao& c, const QList<int>& filiais, const QString& nomeEmpresa);
    void atualiza(Conexao& c, const QString& tabela, const QString& campo, const QVariant& valor, int filial);
    void criaAcesso(Conexao& c);
    void criaTabelasApoio(Conexao& c);

    // GeradorDemoCadastros.cpp: products, customers, formulas
    void montaCatalogo();  // products in memory; written once the formulas gave their costs
    void criaProdutos(Conexao& c);
    void criaClientes(Conexao& c);
    void criaFormulas(Conexao& c);

    // GeradorDemoMovimento.cpp: invoices, balances, service orders
    void criaMovimento(Conexao& c);
    void criaOrdensServico(Conexao& c);

    // Helpers
    int entre(int de, int ate) { return de + int(rng_.bounded(quint32(ate - de + 1))); }
    double realEntre(double de, double ate, int casas);
    template <typename T> const T& sorteia(const QList<T>& lista) { return lista.at(entre(0, int(lista.size()) - 1)); }
    // A table of the demo, emptied first (a rebuild on the same PostgreSQL database).
    InsercaoLote tabela(Conexao& c, const QString& nome, const QString& campos);
    void etapa(const QString& texto, qint64 total = 0);
    void avanca(qint64 feitos);
    QString cnpj();
    QString cpf();

    OpcoesDemo opcoes_;
    ProgressoCli* progresso_;
    QRandomGenerator rng_;
    QString raiz_;
    QDate inicio_;  // first day of the year of invoices
    QList<Produto> materias_;
    QList<Produto> acabados_;
    QHash<int, int> indiceAcabado_;  // code -> position in acabados_
    QHash<int, int> indiceMateria_;  // code -> position in materias_
    QHash<QPair<int, int>, QString> formulaDoCliente_;  // (product, customer) -> formula
    QList<int> clientes_;
    QList<int> fornecedores_;
    QSet<QString> esvaziadas_;
};

}  // namespace zenta
