#pragma once
#include "core/Moeda.h"
#include "products/CopiaProduto.h"

#include <QString>

#include <array>

#include <functional>
#include <optional>

namespace zenta {

class Tabela;

namespace produtos {

// The life cycle of one product of the registry over the branch's ESTPROMA cursor: include,
// alter, save, cancel and delete with every rule, messages through the dialog service. The
// registry window drives it from its buttons, the command line from its options.
class CadastroProduto {
public:
    // Asks an operation password (the window's dialog, the command line's sources).
    using PedeSenha = std::function<bool(int operacao)>;

    CadastroProduto(Tabela& produtos, PedeSenha pedeSenha);

    QChar modo() const { return modo_; }

    // Inserts the product at once with the include defaults and puts it into edit ('I'); false
    // when the code exists ("Produto ja existe") or the store refused it (its message shown).
    bool inclui(qint64 codigo);
    // Puts the current product into edit ('A') with its committed quantity refreshed; false when
    // the store refused the edit (another user holds it).
    bool altera();
    // Every step of "Gravar"; `referencia` is the reference box. False when a rule stopped it
    // (its message shown); the product stays in edit.
    bool grava(const QString& referencia);
    // Drops the pending changes; a product being included is removed again with its satellites.
    void cancela();
    // "Excluir" of the current product: the question, the reason (at least 10 characters), the
    // log line, the movement check, then the rows. True when the product is gone.
    bool exclui(const std::function<bool(const QString& pergunta)>& confirma,
                const std::function<std::optional<QString>()>& motivo);

    // The caption while a save copies the product to the other stores.
    Legenda aoMudarLegenda;
    // The stores the last save copied to, and those that failed.
    const ResultadoCopia& ultimaCopia() const { return ultimaCopia_; }

    // Level 1 and 2 when the alteration started (installation 112's notice).
    void defineNiveisIniciais(const QString& nivel1, const QString& nivel2);

private:
    QString texto(const char* campo) const;
    // The row an include inserted, gone again with its satellites.
    void removeIncluido(qint64 codigo);
    void guardaListas();
    void logSistema(const QString& acao, const QString& texto) const;

    Tabela& produtos_;
    PedeSenha pedeSenha_;
    QChar modo_;
    std::optional<QString> nomeAoEditar_;
    QString nivel1Inicial_, nivel2Inicial_;
    std::array<Moeda, 6> listasAoEditar_{};  // lists 1-6 when the record entered edit
    ResultadoCopia ultimaCopia_;
};

}  // namespace produtos
}  // namespace zenta
