#pragma once
#include "data/DefTabela.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

namespace zenta {
class Conexao;
}

namespace zenta::bench {

// One invoice line of the movement table, as both sides of a benchmark write it.
struct LinhaNotai {
    int filial = 0;
    int numNota = 0;
    int tipoNota = 0;
    int codClifor = 0;
    QDate dtEntrada;
    int numItem = 0;
    int codReduz = 0;
    double quantidade = 0;
    double precoUnit = 0;
    double valorTotal = 0;
    int codDeposito = 0;
    int estHist = 0;
    // Texts come from fixed catalogues, in both forms, so neither side pays for making them.
    const QString* descricao = nullptr;
    const QByteArray* descricaoUtf8 = nullptr;
    const QString* unidade = nullptr;
    const QByteArray* unidadeUtf8 = nullptr;
    const QString* formula = nullptr;  // null: no formula (blank field)
    const QByteArray* formulaUtf8 = nullptr;
};

// A full primary key of NOTAI, for nearest-key searches.
struct ChaveNotai {
    int filial = 0;
    int numNota = 0;
    int tipoNota = 0;
    int codClifor = 0;
    QDate dtEntrada;
    int numItem = 0;
};

// Deterministic generator of NOTAI rows: about three lines per invoice, branches 1 and 2, invoice
// numbers rising per branch and dates spread over one year in invoice order.
class GeradorNotai {
public:
    // Invoice numbers start after primeiraNota; dates run from diaInicial over a year of linhasPrevistas rows.
    GeradorNotai(std::uint64_t semente, qint64 linhasPrevistas, int primeiraNota, QDate diaInicial);

    static DefTabela layout();
    static QString nomeTabela() { return QStringLiteral("NOTAI"); }

    void proxima(LinhaNotai& l);
    qint64 geradas() const { return geradas_; }

    // Fills the table with n rows through the store, in one transaction.
    static void preenche(Conexao& con, qint64 n, std::uint64_t semente);

    // k random keys, inside the invoices of each branch (maxNota[f-1] is the last one of branch f).
    static std::vector<ChaveNotai> chavesAleatorias(int k, const int maxNota[2], std::uint64_t semente);

private:
    std::uint64_t aleatorio();
    int uniforme(int de, int ate);  // inclusive

    std::uint64_t estado_;
    qint64 linhasPrevistas_;
    QDate diaInicial_;
    qint64 geradas_ = 0;
    int proximaNota_[2];
    int itensRestantes_ = 0;
    LinhaNotai nota_;  // header of the current invoice
};

}  // namespace zenta::bench
