#pragma once
#include "customers/ConsultasCadastro.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class QNetworkReply;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace zenta {

// The CNPJ look-up: the installation's JSON service asked for the CNPJ, its answer shown as the
// proof-of-registration lines ("Dados") and in labelled boxes, and, while the registry includes
// or alters, copied into its editors ("Marcar no Cliente"). Nothing reaches the row until the
// registry saves it.
class TfoConsultaCnpj : public QDialog {
    Q_OBJECT
public:
    using Marcar = std::function<void(const clientes::DadosMarcados&)>;
    TfoConsultaCnpj(const QString& cnpj, bool mostraMarcar, Marcar marcar, QWidget* pai = nullptr);
    ~TfoConsultaCnpj() override;

    QLineEdit* edCnpj;
    QPushButton *btAcessar, *btPreencher, *btAbrirNavegador, *btMarcar;
    QTabWidget* paginas;
    QLabel *lbCarregando, *lbSituacao;
    QPlainTextEdit *mmCodigoFonte, *mmDados;
    QList<QLineEdit*> campos;  // in the proof's order (clientes::camposComprovante)

    bool carregando() const { return resposta_ != nullptr; }

    void acessar();
    void preencher();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void respostaChegou();
    void cancelaPedido();
    void mostraFalha(const QString& mensagem);

    clientes::EnderecosConsulta enderecos_;
    Marcar marcar_;
    QNetworkAccessManager* rede_;
    QNetworkReply* resposta_ = nullptr;
    QUrl url_;
    QString pedido_;  // the digits asked
    bool primeiraVez_ = true;
};

// The registry's "?": nothing for a text that is not 14 characters long (a CPF, an empty box);
// otherwise the window, modal.
void ConsultaCnpjReceita(const QString& cnpj, bool mostraMarcar, const TfoConsultaCnpj::Marcar& marcar,
                         QWidget* pai = nullptr);
// The registry's "W": the state's registry page in the system's browser; nothing for a text that
// is not one of the 27 states, the message when the installation has no address for it.
void AbreConsultaSintegra(const QString& uf);

}  // namespace zenta
