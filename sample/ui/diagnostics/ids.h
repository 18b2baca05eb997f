#pragma once

/* The trace log's items, beside its radio buttons */
#define IDC_TRACE_GROUP 5661
#define IDC_TRACE_STORE 5666
#define IDC_TRACE_COPY 5667
#define IDC_TRACE_DELETE 5668

/* The spool capture's items, beside its radio buttons and its spool folder */
#define IDC_CAPTURE_GROUP 5681
#define IDC_CAPTURE_FILE 5686
#define IDC_SPOOL_FOLDER_LABEL 5687
#define IDC_OPEN_SPOOL_FOLDER 5688
#define IDC_TEMP_FOLDER_GROUP 5689
#define IDC_TEMP_FOLDER_BUTTON 5690
#define IDC_CAPTURE_STORE 5691

#define MSG_SETTINGS_STORED 67
#define MSG_SETTINGS_NOT_STORED 68
#define MSG_DELETE_TRACE_LOG 69
#define MSG_TRACE_LOG_NOT_DELETED 70
#define MSG_DEFAULT_CAPTURE_FILE 71
