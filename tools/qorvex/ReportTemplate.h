// The report page's template (Mustache), filled from ReportModel by WriteHtmlReport.
#pragma once

extern const char* const REPORT_PAGE_TEMPLATE;
