#pragma once
#include "bench/Lado.h"

#include <memory>

namespace zenta {
class Conexao;
}

namespace zenta::bench {

// The store's own table cursor, used as a program of the system would use it.
class LadoTabela : public Lado {
public:
    explicit LadoTabela(std::shared_ptr<Conexao> conexao) : conexao_(std::move(conexao)) {}

    QString nome() const override { return QStringLiteral("Tabela"); }
    Conferencia percorre(bool soCampos) override;
    Conferencia procura(const std::vector<ChaveNotai>& chaves) override;
    Conferencia bloco(const ChaveNotai& inicio, int n) override;
    void grava(GeradorNotai& gerador, qint64 m) override;

private:
    std::shared_ptr<Conexao> conexao_;
};

}  // namespace zenta::bench
