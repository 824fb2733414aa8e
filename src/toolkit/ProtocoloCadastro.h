#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAbstractButton;
class QWidget;

namespace zenta {

class Tabela;

// The buttons protocol of the small registries: Incluir writes a placeholder row with the last
// code + 1 at once, Cancelar of an inclusion deletes it again; while editing only Gravar and
// Cancelar work.
class ProtocoloCadastro : public QObject {
    Q_OBJECT
public:
    struct Controles {
        QPointer<QWidget> grade, painel, primeiroCampo;
        QPointer<QAbstractButton> incluir, alterar, excluir, gravar, cancelar, fechar;
    };

    ProtocoloCadastro(Tabela& tabela, const QString& campoCodigo, Controles controles, QObject* pai = nullptr);

    // Fields of a new row besides the code (for example the branch).
    std::function<void(Tabela&)> preencheNovo;

    void incluir();
    void alterar();
    void gravar();
    void cancelar();
    void excluir();

    QChar modo() const { return modo_; }  // 'I', 'A' or none
    bool emEdicao() const { return emEdicao_; }

private:
    void mostraEdicao(bool edicao);

    Tabela& tabela_;
    QString campoCodigo_;
    Controles c_;
    QChar modo_;
    bool emEdicao_ = false;
};

}  // namespace zenta
