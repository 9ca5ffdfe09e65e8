// exported_form.cpp: the designer's export of the form the export test makes.
#ifndef ORVEX_TESTS_DESIGNER_EXPORTED_FORM_H
#define ORVEX_TESTS_DESIGNER_EXPORTED_FORM_H

class TFormDialog;

TFormDialog* BuildExportedForm();

#endif
