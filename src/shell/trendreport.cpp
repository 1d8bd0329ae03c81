// SPDX-License-Identifier: MIT
#include "trendreport.h"

#include "common/messageboxes.h"
#include "reports/formwebprint.h"
#include "trends/formgraphbase.h"
#include "trends/trendprinter.h"

// Nothing is printed when preparation fails. Otherwise the PDF name is set to the trend window's
// export name before the template is filled, and the print window's result is returned.
bool PrintTrendWindow(TFormGraphBase &window, TFormWebPrint &printWindow)
{
    const TrendPrintJob job = TrendPrinter::Prepare(window);
    if (!job.error.isEmpty()) {
        MessageBoxes::ShowError(&printWindow, job.error);
        return false;
    }
    printWindow.SetPdfFileName(window.ExportFileName());
    return printWindow.PrintFromTemplate(job.templatePath, job.keys, job.values);
}
